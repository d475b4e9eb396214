#pragma once

#include "engine/data/Asset.h"
#include "engine/data/Described.h"

#include <memory>
#include <vector>

namespace hb {

template <class T>
class TypeBuilder;
class PhysicMaterial;

// The list of surface kinds: {"type": "GlobalMaterial", "physicsMaterials": ["materials/...", ...]}.
// Index i of the list is surface kind i; footsteps and impact effects look a surface up here by
// the collider's material, and anything not in the list counts as kind 0.
class GlobalMaterial : public Asset {
    HB_TYPE(GlobalMaterial, void)

public:
    static void Describe(TypeBuilder<GlobalMaterial>& type);

    std::vector<std::shared_ptr<PhysicMaterial>> physicsMaterials;

    // The kind of a collider's material: its index in the list, or 0 when it is absent or none.
    int SurfaceIndex(const PhysicMaterial* material) const;
};

}  // namespace hb
