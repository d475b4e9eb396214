#pragma once

#include "engine/data/Asset.h"
#include "engine/data/Described.h"

namespace hb {

template <class T>
class TypeBuilder;

// A surface material asset: {"type": "PhysicMaterial", "dynamicFriction": 0.6, ...}. Colliders
// share it by file name, so the same file gives the same object and materials compare by pointer.
// Two touching surfaces rub with the product of their frictions (the physics library's rule);
// a collider without a material counts as friction 0.6, bounciness 0.
class PhysicMaterial : public Asset {
    HB_TYPE(PhysicMaterial, void)

public:
    static void Describe(TypeBuilder<PhysicMaterial>& type);

    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
};

}  // namespace hb
