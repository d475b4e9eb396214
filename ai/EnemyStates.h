#pragma once

namespace hb {

// The flags a guard keeps about itself from frame to frame.
struct EnemyStates {
    bool onGround = false;
    bool onAir = false;
    // While the guard is in its attack step; turns the head towards the target.
    bool onAttack = false;
};

}  // namespace hb
