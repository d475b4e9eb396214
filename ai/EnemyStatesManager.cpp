/*
 * Runs a guard's behaviour as a state machine with one update method for each state. Init gathers
 * the components, builds the model and checks the route before it switches the AI on. On each
 * frame Update picks the state's method, which looks for the player, moves the guard and may
 * change state. Two positions steer it: personalSighting is where the guard last saw its target,
 * and previousSighting is where it is heading, which a noise can also set. StopAI ends all this
 * and leaves only the choice of animation detail running.
 */
#include "ai/EnemyStatesManager.h"

#include "ai/EnemyAttack.h"
#include "ai/WaypointGroup.h"
#include "controller/Statics.h"
#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WiringCheck.h"
#include "engine/time/Time.h"

#include <fmt/format.h>

#include <cctype>

namespace hb {

HB_REGISTER(EnemyStatesManager);

using guard::CharStates;

namespace {
// Every other frame: at the headless 31 frames a second still some 15 poses a second.
constexpr int kUnwatchedAnimationInterval = 2;

// The state's value is the index of its name, so the enumeration and its list of names must keep
// the same order.
std::string StateName(CharStates state) { return std::string(EnumNames<CharStates>::names[static_cast<int>(state)]); }

// "KitchenGuard2" reads "the kitchen guard 2": words split where a capital or a digit starts.
std::string ReadableName(const std::string& objectName) {
    std::string words = "the";
    char previous = ' ';
    for (char c : objectName) {
        bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        // A run of capitals counts as one word together with what follows it: "HQGuard12" gives
        // "the hqguard 12".
        bool startsWord = previous == ' ' || (upper && !std::isupper(static_cast<unsigned char>(previous))) ||
                          (digit && !std::isdigit(static_cast<unsigned char>(previous)));
        // Separators only mark that a word may start, so "Guard__2" gets one space and a trailing
        // "_" adds none.
        if (c == '_' || c == ' ') {
            previous = ' ';
            continue;
        }
        if (startsWord) words += ' ';
        words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Kept in its original case, since the test above asks whether the last character was a
        // capital.
        previous = c;
    }
    return words;
}
}  // namespace

void EnemyStatesManager::Describe(TypeBuilder<EnemyStatesManager>& type) {
    type.Field("modelPrefab", &EnemyStatesManager::modelPrefab)
        .Field("curStates", &EnemyStatesManager::curStates)
        .Field("wayPointGroup", &EnemyStatesManager::wayPointGroup)
        .Field("displayName", &EnemyStatesManager::displayName)
        .Field("layerSight", &EnemyStatesManager::layerSight)
        .Field("fieldOfViewSight", &EnemyStatesManager::fieldOfViewSight)
        .Field("wayPointStayTime", &EnemyStatesManager::wayPointStayTime)
        .Field("attackRange", &EnemyStatesManager::attackRange)
        .Field("eyeHeight", &EnemyStatesManager::eyeHeight)
        .Field("hasSight", &EnemyStatesManager::hasSight)
        .Operation("ToPatrol", &EnemyStatesManager::ToPatrol)
        .Operation("ToSearch", &EnemyStatesManager::ToSearch)
        .Operation("TakeDown", &EnemyStatesManager::TakeDown);
}

std::string EnemyStatesManager::DisplayName() const {
    return displayName.empty() ? ReadableName(gameObject().name) : displayName;
}

void EnemyStatesManager::Start() { Init(); }

// The order matters: the model is built with the animator found here, the ragdoll is collected
// from that model, and the route must be checked before a first target is chosen.
void EnemyStatesManager::Init() {
    anim = GetComponent<Animator>();
    rigid = GetComponent<Rigidbody>();
    nav = GetComponent<NavMeshAgent>();
    attacker = GetComponent<EnemyAttack>();
    CreateModel();
    SetupRagdoll();
    // The guard may already be in patrol, so the start is forced into the record.
    ChangeState(CharStates::patrol, "start", true);
    // FaceAlong turns the guard, and an agent turning it as well would work against that.
    if (nav) nav->updateRotation = false;
    currentWaypoint = 0;
    CheckRouteOnNavMesh();
    // If point 0 is unusable, AssignWayPoint steps on from it: with points 0 and 1 unusable, the
    // guard starts at 2.
    if (RoutePointUsable(0)) target = wayPointGroup->wayPoints[0];
    else if (!usablePoints_.empty()) AssignWayPoint();
    ignoreLayers = LayerMask::AllExcept({GameLayers::kNoGround});
    // This is the mask of the layers the ground ray does meet, not of those it ignores.
    ignoreForGroundLayers = LayerMask::AllExcept({GameLayers::kNoGround, GameLayers::kNoGuardGround});
    // Set last, since Update runs no state until then.
    activeAI = true;
}

// A route point the agent cannot stand on would hold the guard short of it for ever; such points
// are reported once and left out of the route.
void EnemyStatesManager::CheckRouteOnNavMesh() {
    usablePoints_.clear();
    if (!wayPointGroup) return;
    NavigationSystem* navigation = NavigationSystem::Find();
    const std::vector<Ref<Transform>>& points = wayPointGroup->wayPoints;
    // usablePoints_ gets one entry for each waypoint, null ones included, so both lists share
    // their indices. Without a navigation system, every point that is set counts as usable.
    for (size_t i = 0; i < points.size(); ++i) {
        bool usable = points[i] != nullptr;
        if (usable && navigation) {
            std::optional<Vec3> onMesh = navigation->NearestPoint(points[i]->position(), 1.0f);
            usable = onMesh && glm::length(*onMesh - points[i]->position()) < 1.0f;
            if (!usable)
                Log::Error("Guard \"{}\": route point {} (\"{}\") of \"{}\" is off the nav mesh; the guard skips it",
                           gameObject().PathInScene(), i, points[i]->gameObject().name,
                           wayPointGroup->gameObject().PathInScene());
        }
        usablePoints_.push_back(usable);
    }
}

// True also means that there is a group and that the point was set at Init, so callers go straight
// to wayPoints. Without a group the list is empty and every index fails.
bool EnemyStatesManager::RoutePointUsable(int index) const {
    return index >= 0 && static_cast<size_t>(index) < usablePoints_.size() && usablePoints_[index];
}

void EnemyStatesManager::Update() {
    ChooseAnimationDetail();
    if (!activeAI) return;
    // Kept as a member because the movement, waypoint and search steps all count with it.
    delta = Time::deltaTime();
    if (FindsFootingThisFrame()) states.onGround = StandOnGround();
    // The state is read once: a change made inside one of these methods picks another method only
    // on the next frame.
    switch (curStates) {
        case CharStates::patrol: UpdatePatrol(); break;
        case CharStates::alert: UpdateAlert(); break;
        case CharStates::chase: UpdateChase(); break;
        case CharStates::attack: UpdateAttack(); break;
        case CharStates::search: UpdateSearch(); break;
    }
}

void EnemyStatesManager::ChooseAnimationDetail() {
    if (!anim) return;
    // Any state but an undisturbed patrol gets full detail, and so does a stopped guard, whose
    // take-down animation must play smoothly.
    bool unwatched = activeAI && curStates == CharStates::patrol && !playerInRange;
    anim->SetStepInterval(unwatched ? kUnwatchedAnimationInterval : 1);
}

// The navigation agent sets the guard's height again after the frame's updates, so the footing
// only counts for the rest of his own update: on the frames between, an unwatched patrol walks at
// the agent's height and keeps the ground drag of his last footing.
bool EnemyStatesManager::FindsFootingThisFrame() const { return !anim || anim->stepsThisFrame(); }

// Outside the sight volume no rays are cast, and playerInsight keeps the answer of the last look.
void EnemyStatesManager::LookIfPlayerNear() {
    if (playerInRange) Look();
}

void EnemyStatesManager::UpdatePatrol() {
    // Taken again on each frame, because a chase or an attack leaves the target on the player.
    if (RoutePointUsable(currentWaypoint)) target = wayPointGroup->wayPoints[currentWaypoint];
    HandleMovement(kPatrolSpeed, target ? target->position() : transform().position());
    if (target) HandleWayPoints();
    LookIfPlayerNear();
}

void EnemyStatesManager::UpdateAlert() {
    LookIfPlayerNear();
    if (glm::length(transform().position() - previousSighting) < kArriveDistance)
        ChangeState(CharStates::search, "reached");
    HandleMovement(kRunSpeed, previousSighting);
}

void EnemyStatesManager::UpdateChase() {
    // The look comes first so that ChaseStep works with this frame's playerInsight, and ChaseStep
    // comes before the movement because it sets the destination.
    LookIfPlayerNear();
    ChaseStep();
    HandleMovement(kRunSpeed, previousSighting);
}

void EnemyStatesManager::UpdateAttack() {
    LookIfPlayerNear();
    // A requested speed of 0 brakes the agent by 2 per second rather than at once: from speed 3 it
    // takes 1.5 seconds. Since a standing agent gives no heading, HandleRotation turns the guard
    // to the player.
    HandleMovement(0.0f, previousSighting);
    HandleRotation(0.0f, previousSighting);
    AttackStep();
}

void EnemyStatesManager::UpdateSearch() {
    LookIfPlayerNear();
    searchTimer += delta;
    // A ray that meets the player sets searchTimer back to 0, so a sighting in the look above is
    // not overruled by the timeout.
    if (searchTimer > kSearchTime) ChangeState(CharStates::patrol, "timeout");
    HandleMovement(0.0f, transform().position());
}

void EnemyStatesManager::ChaseStep() {
    states.onAttack = false;
    if (anim) anim->SetBool(Statics::Instance().attackHash, false);
    // While the player is in sight this follows him; once he is lost it stays at the last place
    // seen, and the guard runs there before it starts to search.
    if (playerInsight && target) personalSighting = target->position();
    previousSighting = personalSighting;
    float distance = glm::length(transform().position() - previousSighting);
    if (distance < kArriveDistance && !playerInsight) ChangeState(CharStates::search, "lost");
    // Sight is needed as well as range: a guard that is near the last place seen but sees nobody
    // does not attack.
    if (distance < attackRange && playerInsight) {
        ChangeState(CharStates::attack, "in range");
        target = lookTarget;
    }
}

void EnemyStatesManager::AttackStep() {
    states.onAttack = true;
    if (anim) anim->SetBool(Statics::Instance().attackHash, true);
    // The attacker acts before sight is tested, so it gets one more call on the frame in which the
    // player is lost.
    if (attacker) attacker->Attack();
    // Distance is not tested here; Look turns the attack into a chase once the player is beyond
    // attackRange.
    if (playerInsight && target) {
        personalSighting = target->position();
        previousSighting = personalSighting;
        return;
    }
    previousSighting = personalSighting;
    ChangeState(CharStates::chase, "lost");
}

void EnemyStatesManager::ToAlert(const Vec3& position) {
    // Only the destination changes; personalSighting still holds the last place where the target
    // was seen.
    previousSighting = position;
    ChangeState(CharStates::alert, "noise");
}

void EnemyStatesManager::ToChase(Transform* newTarget) {
    target = newTarget;
    ChangeState(CharStates::chase, "ordered");
}

void EnemyStatesManager::ToAttack(Transform* newTarget) {
    target = newTarget;
    ChangeState(CharStates::attack, "ordered");
}

void EnemyStatesManager::ToPatrol() { ChangeState(CharStates::patrol, "ordered"); }

void EnemyStatesManager::ToSearch() { ChangeState(CharStates::search, "ordered"); }

void EnemyStatesManager::ChangeState(CharStates to, const char* reason, bool always) {
    CharStates from = curStates;
    curStates = to;
    // Look asks for the chase again on each frame it sees a distant player, and only the first
    // request is recorded.
    if (from != to || always) transitions_.Record(StateName(from), StateName(to), reason);
}

void EnemyStatesManager::StopAI(const char* reason) {
    // Recorded only while the AI runs: a take-down stops it first, and the stop in Die that
    // follows adds no second entry.
    if (activeAI) transitions_.Record(StateName(curStates), "stopped", reason);
    activeAI = false;
    // Gives the animation full detail at once instead of at the next Update.
    ChooseAnimationDetail();
}

Vec3 EnemyStatesManager::WaypointPosition(int index) const {
    if (!RoutePointUsable(index)) return transform().position();
    return wayPointGroup->wayPoints[index]->position();
}

void EnemyStatesManager::Validate(WiringCheck& check) const {
    if (!modelPrefab) check.Missing("modelPrefab");
    // The components are looked up here rather than read from the members, which stay empty until
    // Init.
    if (!GetComponent<EnemyAttack>()) check.Problem("attacker", "no EnemyMeleeAttack or EnemyRangeAttack on the guard");
    if (!GetComponent<Animator>()) check.Problem("anim", "no Animator on the guard");
    if (!GetComponent<NavMeshAgent>()) check.Problem("nav", "no NavMeshAgent on the guard: it cannot move");
    if (!GetComponent<Rigidbody>()) check.Problem("rigid", "no Rigidbody on the guard");
    if (!sightVolume()) check.Problem("playerInRange", "no trigger volume on the guard or below it: it never looks");
    // The route belongs to the placed guard, not to its template.
    if (check.checkingTemplate()) return;
    if (!wayPointGroup) check.Problem("wayPointGroup", "no waypoint group: the guard stands where it is");
    else if (wayPointGroup->wayPoints.empty())
        check.Problem("wayPointGroup", fmt::format("the group \"{}\" has no waypoints: the guard stands where it is",
                                                   wayPointGroup->gameObject().PathInScene()));
}

}  // namespace hb
