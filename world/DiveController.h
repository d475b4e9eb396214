#pragma once

#include "engine/events/EventList.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/DiveState.h"

#include <memory>
#include <string>

namespace hb {

class Animator;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Template;
template <class T>
class TypeBuilder;

// The level's opening skydive: the object falls fast until the ground is within
// `parachuteDistance`, then glides slowly, opens the parachute a second later and, once the ground
// is within `groundDIstance`, hands over to the normal player and removes itself. Only the
// animation follows the "Vertical" axis; the fall itself is always straight down.
//
// A dive placed where it would fall past the level (no floor, or a floor off the nav mesh) is
// moved over the player's spawn point when it starts, so that it always lands.
class DiveController : public Component {
    HB_TYPE(DiveController, Component)

public:
    static constexpr float kDiveSpeed = 40.0f;
    static constexpr float kGlideSpeed = 10.0f;
    static constexpr float kParachuteDelay = 1.0f;
    static constexpr float kLandedFogDensity = 0.03f;

    static void Describe(TypeBuilder<DiveController>& type);

    EventList OnGlide;
    EventList OnDropped;
    DiveState diveState = DiveState::dive;
    Ref<GameObject> playerController;
    std::shared_ptr<Template> diveCharacter;
    Ref<GameObject> Parachoute;
    Ref<ParticleSystem> clouds;
    float parachuteDistance = 0.0f;
    float groundDIstance = 0.0f;
    Ref<Rigidbody> rigid;
    Ref<Animator> anim;

    void SetupCharacterAndAnimator();
    bool LookForGround(float distance);
    void OpenParachute();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void Validate(WiringCheck& check) const override;

    // Whether a dive from `from` comes down on the level: straight below lies a floor that the
    // nav mesh covers (any floor when the scene has no nav mesh).
    static bool LandsOnTheLevel(const Vec3& from);

    // The character copy made at start; none before.
    GameObject* character() const { return character_.get(); }

private:
    void ChangeState(DiveState next, const char* reason);
    void BeginGlide();
    void Land();
    void KeepOverTheLevel();
    void KeepTheCameraUp();

    Ref<GameObject> character_;
    Vec3 lastGround_{0.0f};
    bool landed_ = false;
};

}  // namespace hb
