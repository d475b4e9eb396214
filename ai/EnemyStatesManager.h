#pragma once

#include "ai/CharStates.h"
#include "ai/EnemyStates.h"
#include "combat/IAlertable.h"
#include "combat/ITakeDownTarget.h"
#include "combat/Ikillable.h"
#include "engine/core/TransitionLog.h"
#include "engine/data/Template.h"
#include "engine/events/ClassEvent.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace hb {

class Animator;
class CapsuleCollider;
class Collider;
class EnemyAttack;
class GameObject;
class NavMeshAgent;
struct RaycastHit;
class Rigidbody;
class Transform;
class WaypointGroup;
template <class T>
class TypeBuilder;

// A guard's brain: a five-state machine run once a frame. It patrols a waypoint route, goes to
// where a noise came from, chases a player it has seen, attacks one in range and searches where
// it lost them, then goes back to its route. It looks for the player only while the player is
// inside its trigger volume, with two rays from its eyes that walls and low cover can stop.
//
// Every state change goes through ChangeState with a reason, and the last few are kept for the
// run summary and the developer overlay, so a test can read "patrol → alert (noise) → chase
// (sighted)". The navigation agent moves the guard; the guard turns itself.
//
// The code is split by concern: EnemyStatesManager.cpp (set-up, dispatch, transitions),
// EnemySight.cpp (looking, triggers), EnemyMovement.cpp (ground probe, steering, turning,
// route, head look-at) and EnemyDeath.cpp (model, ragdoll, take-down, death).
class EnemyStatesManager : public Component, public IAlertable, public ITakeDownTarget, public Ikillable {
    HB_TYPE(EnemyStatesManager, Component)

public:
    static void Describe(TypeBuilder<EnemyStatesManager>& type);

    static constexpr float kPatrolSpeed = 1.5f;
    static constexpr float kRunSpeed = 3.5f;
    static constexpr float kArriveDistance = 2.0f;
    static constexpr float kSearchTime = 5.0f;
    static constexpr float kEyeLift = 2.4f;
    static constexpr float kSightDistance = 30.0f;
    static constexpr float kRemoveAfterDeath = 20.0f;

    // One state change, as the summary and the overlay show it.
    using Transition = TransitionLog::Entry;

    // What one sight ray of the last look met.
    struct SightRay {
        enum class Result { none, player, blocked };
        Vec3 from{0.0f};
        Vec3 to{0.0f};
        Result result = Result::none;
    };

    std::shared_ptr<Template> modelPrefab;
    EnemyStates states;
    // deathType, the guard's state when it died, the guard.
    static inline const ClassEvent<DeathBy, guard::CharStates, EnemyStatesManager&> OnEnemyKilled;
    static inline const ClassEvent<> OnPlayerSighted;
    static inline const ClassEvent<> OnPlayerCaught;
    Ref<WaypointGroup> wayPointGroup;
    // What the player reads ("the kitchen guard"); empty for a readable form of the object's name.
    std::string displayName;
    LayerMask layerSight = LayerMask::DefaultRaycastLayers();
    float fieldOfViewSight = 60.0f;
    float wayPointStayTime = 3.0f;
    float attackRange = 10.0f;
    bool playerInRange = false;
    float eyeHeight = 1.0f;
    Vec3 personalSighting{0.0f};
    Vec3 globalSighting{0.0f};
    bool hasSight = true;
    Ref<Transform> target;
    Ref<Transform> lookTarget;
    Ref<CapsuleCollider> bodyCollider;
    Ref<Animator> anim;
    Ref<Rigidbody> rigid;
    Ref<NavMeshAgent> nav;
    Ref<GameObject> activeModel;
    Ref<EnemyAttack> attacker;
    std::vector<Ref<Collider>> ragdollColliders;
    std::vector<Ref<Rigidbody>> ragdollRigids;
    float stayTimer = 0.0f;
    float searchTimer = 0.0f;
    int currentWaypoint = 0;
    bool playerInsight = false;
    bool activeAI = false;
    float delta = 0.0f;
    float angle = 0.0f;
    Vec3 previousSighting{0.0f};
    Vec3 groundNormal{0.0f};
    LayerMask ignoreLayers;
    LayerMask ignoreForGroundLayers;

    void Init();

    // The current state; only ChangeState changes it.
    guard::CharStates state() const { return curStates; }

    // State changes that other code may ask for.
    void ToAlert(const Vec3& position) override;
    void ToChase(Transform* newTarget);
    void ToAttack(Transform* newTarget);
    void ToPatrol();
    void ToSearch();

    // Sight.
    void Look();
    // Whether Look would see a player standing at `target` while this guard stood at `position`
    // facing `forward`: the same angle and rays, a ray counting when nothing but the player (or
    // nothing at all) lies before its aim. The trigger volume that starts a look is not asked.
    bool CouldSee(const Vec3& position, const Vec3& forward, const Vec3& target) const;

    // Movement.
    // Whether there is a floor under the guard, and where; the guard stays where it is.
    bool OnGround(Vec3& point, Vec3& normal) const;
    // Sets the guard on the floor under it; says whether there was one.
    bool StandOnGround();
    void HandleMovement(float moveSpeed, Vec3 targetPos);
    void HandleRotation(float moveSpeed, const Vec3& targetPos);
    static float FindAngle(const Vec3& fromVector, const Vec3& toVector, const Vec3& upVector);
    void HandleWayPoints();
    void AssignWayPoint();
    void HandleLookIK();

    // Model, take-down and death.
    void CreateModel();
    void SetupRagdoll();
    void EnableRagdoll();
    void TakeDown(int takeDown) override;
    Sequence TakeDownToDieState();
    // A guard dies once; a later death (a shot at a taken-down guard's ragdoll) is ignored.
    void Die() override;
    void Die(DeathBy deathBy) override;

    // The guard as the player's texts name him.
    std::string DisplayName() const;

    // Debug views.
    const std::deque<Transition>& recentTransitions() const { return transitions_.entries(); }
    const std::array<SightRay, 2>& lastSightRays() const { return sightRays_; }
    bool hasDied() const { return died_; }
    // The guard's trigger volume, if it has one: what the overlay and the map draw.
    const Collider* sightVolume() const;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnAnimatorIK(int layerIndex) override;
    void Validate(WiringCheck& check) const override;

private:
    // The one place where curStates changes; `reason` says why, for the summary. A change to
    // the state the guard is in is recorded only when `always` asks for it (the start).
    void ChangeState(guard::CharStates to, const char* reason, bool always = false);
    // Stops the state machine for good (take-down, death).
    void StopAI(const char* reason);

    void UpdatePatrol();
    void UpdateAlert();
    void UpdateChase();
    void UpdateAttack();
    void UpdateSearch();
    void LookIfPlayerNear();
    // A patrolling guard with the player outside his trigger volume can neither see him nor be
    // seen closely, so his model is animated at a lower rate, and he finds his footing only on the
    // frames his model steps; any other guard does both every frame.
    void ChooseAnimationDetail();
    bool FindsFootingThisFrame() const;
    void ChaseStep();
    void AttackStep();

    Vec3 WaypointPosition(int index) const;
    bool RoutePointUsable(int index) const;
    void CheckRouteOnNavMesh();
    void FaceAlong(const Vec3& direction, float rate);
    static Vec3 EyeAt(const Vec3& position);
    bool InViewAngle(float degrees) const;
    std::array<Vec3, 2> SightAims(const Vec3& target) const;
    bool CastSight(const Vec3& eye, const Vec3& aim, float distance, RaycastHit& hit) const;
    void CastSightRay(int index, const Vec3& eye, const Vec3& aim);

    guard::CharStates curStates = guard::CharStates::patrol;
    TransitionLog transitions_;
    std::array<SightRay, 2> sightRays_{};
    std::vector<bool> usablePoints_;
    bool died_ = false;
};

}  // namespace hb
