#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace hb {

class Door;
template <class T>
class TypeBuilder;

// Unlocks a list of doors when the scene starts (a level variant whose doors stand open).
class DoorHandler : public Component {
    HB_TYPE(DoorHandler, Component)

public:
    static void Describe(TypeBuilder<DoorHandler>& type);

    std::vector<Ref<Door>> doorsToUnlock;

    void Start() override;
};

}  // namespace hb
