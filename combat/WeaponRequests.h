#pragma once

namespace hb {

// What one attack asks of the holder: its recoil, the start of a reload or of a melee strike.
struct AttackRequests {
    bool recoil = false;
    bool reload = false;
    bool strike = false;
};

// What a frame of the weapons asks of the holder, who applies it after the weapons' tick: the
// weapon change that has begun (the new weapon is already held), the attack's requests, and
// whether a guard can be taken down.
struct WeaponRequests {
    bool changedWeapon = false;
    AttackRequests attack;
    bool canTakeDown = false;
};

}  // namespace hb
