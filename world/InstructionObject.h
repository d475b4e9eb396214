#pragma once

#include "engine/events/EventList.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace hb {

class Collider;
template <class T>
class TypeBuilder;

// A volume that shows an instruction on the HUD each time a body with one of its tags walks in,
// with a picture when it has one.
class InstructionObject : public Component {
    HB_TYPE(InstructionObject, Component)

public:
    static void Describe(TypeBuilder<InstructionObject>& type);

    std::vector<std::string> TriggerTags;
    EventList OnInstruction;
    std::string InstructionMsg;
    std::shared_ptr<Sprite> tutorialImg;

    bool CheckTags(const Collider& other) const;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hb
