/*
 * Registers the list of surface materials as a data asset and searches it in order for a
 * collider's material.
 */
#include "combat/GlobalMaterial.h"

#include "engine/data/TypeBuilder.h"
#include "engine/physics/PhysicMaterial.h"

namespace hb {

HB_REGISTER(GlobalMaterial);

void GlobalMaterial::Describe(TypeBuilder<GlobalMaterial>& type) {
    type.Field("physicsMaterials", &GlobalMaterial::physicsMaterials);
}

int GlobalMaterial::SurfaceIndex(const PhysicMaterial* material) const {
    if (material == nullptr) return 0;
    for (std::size_t i = 0; i < physicsMaterials.size(); ++i) {
        // Compares pointers, not contents; of duplicates the lowest index wins.
        if (physicsMaterials[i].get() == material) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace hb
