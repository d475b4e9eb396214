#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"

#include <memory>
#include <vector>

namespace hb {

class Material;
class MeshRenderer;
template <class T>
class TypeBuilder;

// Cycles its renderer through `mats`, one every `delay` seconds, round and round from the scene
// start until the object is deactivated; a flashing lamp, for instance.
class Material_Animator : public Component {
    HB_TYPE(Material_Animator, Component)

public:
    static void Describe(TypeBuilder<Material_Animator>& type);

    std::vector<std::shared_ptr<Material>> mats;
    float delay = 0.0f;
    Ref<MeshRenderer> rend;

    void Start() override;
    void Validate(WiringCheck& check) const override;
    int Index() const { return i; }

private:
    Sequence Cycle();

    int i = 0;
};

}  // namespace hb
