#pragma once

#include "combat/ITakeDownTarget.h"
#include "combat/RuntimeWeapon.h"
#include "combat/WeaponInput.h"
#include "combat/WeaponRequests.h"
#include "engine/data/Described.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace hb {

template <class T>
class TypeBuilder;

// The player's weapon list and trigger, a record owned by the player's state manager and
// ticked last in the player's frame: switch to the next weapon, attack at the weapon's rate,
// probe for a guard to take down. It hears the player only through the WeaponInput of each
// tick and answers with the WeaponRequests that the player applies (the change's animation
// and its 1.5 s without fire, the recoil, a reload, a strike).
//
// The held weapon may be absent (a level that gives no weapons): then nothing switches, attacks
// or probes, and the holder cannot aim or reload (HasWeapon is the one rule all of them ask).
struct WeaponsManager {
    HB_RECORD(WeaponsManager)

public:
    static constexpr float kProbeLift = 1.4f;
    static constexpr float kProbeLength = 1.5f;
    static constexpr float kTakeDownAngle = 60.0f;

    static void Describe(TypeBuilder<WeaponsManager>& type);

    std::vector<std::string> mainWeapon_ids;
    std::vector<std::shared_ptr<RuntimeWeapon>> m_weapons;
    std::shared_ptr<RuntimeWeapon> curWeapon;
    int curretWeaponIndex = 0;
    Ref<ITakeDownTarget> takeDownEnemy;
    LayerMask takeDownLayer;
    float timer = 0.0f;

    // True when a weapon is held: the one rule for aiming, firing, reloading and switching.
    bool HasWeapon() const;
    // Shows the weapon's model and makes it the held one.
    void Hold(const std::shared_ptr<RuntimeWeapon>& weapon);

    WeaponRequests Tick(const WeaponInput& input);
    // The guard in reach of a take-down, if any, in `enemy`; true when a take-down is possible.
    bool HandleTakeDown(const WeaponInput& input, Ref<ITakeDownTarget>& enemy);

private:
    bool HandleNextWeapon(const WeaponInput& input);
    AttackRequests HandleAttack(const WeaponInput& input);
};

}  // namespace hb
