#pragma once

#include "engine/physics/LayerMask.h"

#include <memory>

namespace hb {

class Animator;
class Component;
class Transform;
struct RuntimeWeapon;
struct WeaponsManager;

// The character that carries the weapons, as the weapons see it: the player's state manager
// implements it. The weapons sit below the controller, so they read its flags and ask for its
// animations through this interface and never name the controller.
class IWeaponHolder {
public:
    virtual ~IWeaponHolder() = default;

    virtual WeaponsManager& Weapons() = 0;
    // The component that runs the weapons' timed sequences, so that a reload or a weapon change
    // outlives hiding the weapon's model. Its transform is the holder's position and facing.
    virtual Component& SequenceOwner() = 0;
    virtual Animator* HolderAnimator() const = 0;
    // The body's transform (the take-down probe measures from it).
    virtual const Transform* BodyTransform() const = 0;

    virtual float Delta() const = 0;
    virtual bool NextWeaponInput() const = 0;
    virtual bool FireInput() const = 0;
    virtual bool IsAiming() const = 0;
    // What a gunshot can hit.
    virtual LayerMask ShootLayer() const = 0;

    virtual void EquipeRuntimeWeapon(const std::shared_ptr<RuntimeWeapon>& rw) = 0;
    virtual void SetOnReload(bool onReload) = 0;
    virtual void SetInteracting(bool interacting) = 0;
    virtual void SetCanTakeDown(bool canTakeDown) = 0;
    // Both hand IK goals off (true) or back on (false).
    virtual void SetHandsIKDisabled(bool disabled) = 0;
    virtual void RecoilAnim() = 0;
    // Sets the animation trigger "reload".
    virtual void PlayReloadAnimation() = 0;
    // Stops the movement floats at once and sets the animation trigger "attack".
    virtual void PlayStrikeAnimation() = 0;
};

}  // namespace hb
