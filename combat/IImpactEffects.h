#pragma once

#include "engine/math/MathTypes.h"

#include <memory>
#include <vector>

namespace hb {

class PhysicMaterial;

// The scene's effects manager as the weapons see it: its list of surface kinds and one impact
// effect per kind. The world implements it; found in the scene on first use and cached, and with
// none in the scene an impact shows nothing (the noise is made all the same).
class IImpactEffects {
public:
    virtual ~IImpactEffects() = default;

    // Surface kind i is the material at index i.
    virtual const std::vector<std::shared_ptr<PhysicMaterial>>& SurfaceMaterials() const = 0;
    // Plays the impact effect of surface kind `kind` at `point`, facing along `normal`.
    virtual void PlayImpactEffect(int kind, const Vec3& point, const Vec3& normal) = 0;
};

}  // namespace hb
