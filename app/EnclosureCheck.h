#pragma once

#include "app/CheckFinding.h"
#include "engine/math/MathTypes.h"

#include <optional>
#include <vector>

namespace hb {

class LevelBounds;
class Scene;

// Whether a player can leave a level: a flood over the ground the player's body can stand on,
// from each spawn point, through the colliders. The nav mesh cannot show this: it keeps an
// agent's radius away from every edge and is built for guards, so it never reaches the rim a
// player walks off. The flood asks the physics world what the player's controller asks it:
// ground below (a step up of at most kClimb, any drop down), and room for the capsule above.
// Doors count as open and everything with a body (guards, the player) as absent, so the flood
// finds every way a player could take. A way out is ground more than kMargin beyond the level's
// bounds, or a rim where the ground ends and the player would fall below them.
class EnclosureCheck {
public:
    static constexpr float kMargin = 2.0f;
    static constexpr float kCell = 0.25f;
    static constexpr float kClimb = 0.5f;

    explicit EnclosureCheck(const LevelBounds& bounds);

    // One finding per kind of way out from each spawn, at the place nearest to it.
    std::vector<CheckFinding> Run(const std::vector<CheckPlace>& spawns) const;

    struct WayOut {
        Vec3 point;
        bool fall;  // the ground ends there, rather than leading beyond the bounds
    };
    // The nearest way out of each kind from `spawn`, nearest first.
    std::vector<WayOut> WaysOut(const Vec3& spawn) const;

private:
    std::optional<float> GroundBelow(float x, float fromY, float z) const;
    bool RoomFor(const Vec3& feet) const;

    const LevelBounds& bounds_;
};

}  // namespace hb
