#pragma once

#include "combat/RecoilCurve.h"
#include "combat/IKPositions.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/Asset.h"
#include "engine/data/Described.h"
#include "engine/data/Template.h"

#include <memory>
#include <string>

namespace hb {

template <class T>
class TypeBuilder;

// One kind of weapon: {"type": "Weapon", "id": "pistol", ...}, shared by every holder.
// Read-only at run time except hasWeapon, which marks the kind as owned for every holder.
class Weapon : public Asset {
    HB_TYPE(Weapon, void)

public:
    // weaponType of the kind with which the player can take a guard down.
    static constexpr int kTakeDownType = 66;

    static void Describe(TypeBuilder<Weapon>& type);

    std::string id;
    std::shared_ptr<Template> modelPrefab;
    std::shared_ptr<IKPositions> m_h_IK;
    float fireRate = 0.1f;  // least seconds between two attacks
    float gunFov = 45.0f;
    int gunDamage = 10;
    int ammoCarrying = 50;
    int maxAmmo = 160;
    int ammoPerMag = 0;
    int weaponType = 0;  // the animator's "gunType"
    bool hasWeapon = false;
    bool autoGun = false;
    bool hasScope = false;
    bool aimable = true;
    std::shared_ptr<AudioClip> reloadSound;
    std::shared_ptr<AudioClip> ammoOutSound;
    RecoilCurve recoilY;  // hand rotation over recoil time 0..1 (x 90 degrees)
    RecoilCurve recoilX;  // hand offset along its forward axis over recoil time 0..1
};

}  // namespace hb
