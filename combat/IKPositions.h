#pragma once

#include "engine/data/Asset.h"
#include "engine/data/Described.h"
#include "engine/math/MathTypes.h"

namespace hb {

template <class T>
class TypeBuilder;

// A weapon's right-hand placement under the aim pivot: {"type": "IKPositions", "pos": [...],
// "rot": [Euler degrees]}.
class IKPositions : public Asset {
    HB_TYPE(IKPositions, void)

public:
    static void Describe(TypeBuilder<IKPositions>& type);

    Vec3 pos{0.0f};
    Vec3 rot{0.0f};
};

}  // namespace hb
