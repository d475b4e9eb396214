#include "world/DiveController.h"

#include "controller/CameraHandler.h"
#include "controller/Statics.h"
#include "engine/animation/Animator.h"
#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/events/EventListCodec.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneInstance.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WiringCheck.h"
#include "engine/scene/World.h"
#include "world/IQuestStart.h"

#include <algorithm>

namespace hb {

HB_REGISTER(DiveController);

namespace {
constexpr const char* kOpenParachuteKey = "OpenParachute";
constexpr const char* kVerticalParameter = "vertical";
constexpr const char* kGlideTrigger = "glide";
// How far from the floor under the dive the nav mesh may lie for the floor to count as the level.
constexpr float kNavMeshReach = 2.0f;
// Height the dive keeps above the spawn point when it has to be moved there.
constexpr float kSpawnClearance = 1.0f;

// The skydive's ground ray sees everything but the "Ignore Raycast" layer, which the dive itself
// lies on, and passes through trigger volumes: a guard's sight sphere high over the yard is no
// floor to land on.
bool GroundBelow(const Vec3& from, const Vec3& down, float distance, RaycastHit& hit) {
    return Physics::Raycast(from, down, hit, distance, LayerMask::DefaultRaycastLayers(), QueryTriggerInteraction::Ignore);
}

void SetLayerBelow(GameObject& object, int layer) {
    object.SetLayer(layer);
    for (Transform* child : object.transform().children()) SetLayerBelow(child->gameObject(), layer);
}
}  // namespace

void DiveController::Describe(TypeBuilder<DiveController>& type) {
    type.Field("OnGlide", &DiveController::OnGlide)
        .Field("OnDropped", &DiveController::OnDropped)
        .Field("diveState", &DiveController::diveState)
        .Field("playerController", &DiveController::playerController)
        .Field("diveCharacter", &DiveController::diveCharacter)
        .Field("Parachoute", &DiveController::Parachoute)
        .Field("clouds", &DiveController::clouds)
        .Field("parachuteDistance", &DiveController::parachuteDistance)
        .Field("groundDIstance", &DiveController::groundDIstance)
        .Operation("OpenParachute", &DiveController::OpenParachute);
}

void DiveController::Validate(WiringCheck& check) const {
    // The scene that places the dive names its player; a template cannot.
    if (!playerController && !check.checkingTemplate()) check.Missing("playerController");
    if (!diveCharacter) check.Missing("diveCharacter");
    if (!Parachoute) check.Missing("Parachoute");
    if (!GetComponent<Rigidbody>()) check.Problem("rigid", "the skydive object has no Rigidbody");
    if (!GetComponent<Animator>()) check.Problem("anim", "the skydive object has no Animator");
}

void DiveController::Start() {
    rigid = GetComponent<Rigidbody>();
    anim = GetComponent<Animator>();
    SetupCharacterAndAnimator();
    if (Parachoute) Parachoute->SetActive(false);
    KeepOverTheLevel();
    // The fall is watched from the player's camera rig until the player takes over.
    if (CameraHandler* camera = CameraHandler::Instance()) camera->ChangeCameraTarget(&transform());
    KeepTheCameraUp();
}

void DiveController::SetupCharacterAndAnimator() {
    if (!diveCharacter) return;
    GameObject& copy = Instantiate(diveCharacter->root(), Vec3(0.0f), kIdentity);
    copy.transform().SetParent(&transform());
    copy.transform().SetLocalPosition(Vec3(0.0f));
    copy.transform().SetLocalRotation(kIdentity);
    // The copy falls with the dive, so its bones must stay out of the dive's own ground ray.
    SetLayerBelow(copy, gameObject().layer());
    character_ = &copy;
    if (Animator* own = copy.GetComponent<Animator>(); own && anim) anim->TakeOverModel(*own);
    if (Parachoute && copy.transform().childCount() > 0) Parachoute->transform().SetParent(copy.transform().GetChild(0));
}

bool DiveController::LookForGround(float distance) {
    RaycastHit hit;
    if (!GroundBelow(transform().position(), -transform().up(), distance, hit)) return false;
    lastGround_ = hit.point;
    return true;
}

void DiveController::OpenParachute() {
    if (Parachoute) Parachoute->SetActive(true);
}

void DiveController::Update() {
    float fallSpeed = kDiveSpeed;
    switch (diveState) {
        case DiveState::glide:
            if (LookForGround(groundDIstance)) Land();
            fallSpeed = kGlideSpeed;
            break;
        case DiveState::dive: {
            bool groundNear = LookForGround(parachuteDistance);
            if (anim) anim->SetFloat(kVerticalParameter, Input::GetAxis(Statics::Instance().verticalInput));
            if (groundNear) BeginGlide();
            break;
        }
        case DiveState::land:
            break;
    }
    if (rigid) rigid->SetVelocity(Vec3(0.0f, -1.0f, 0.0f) * fallSpeed);
}

void DiveController::LateUpdate() {
    if (diveState == DiveState::dive) KeepTheCameraUp();
}

void DiveController::KeepTheCameraUp() {
    // The free fall outruns the rig's eased follow, which would leave the character metres below
    // the picture; under the parachute the rig keeps up by itself.
    CameraHandler* camera = CachedInstance<CameraHandler>::Get();
    if (camera && camera->mTransform && camera->target.get() == &transform())
        camera->mTransform->SetPosition(transform().position());
}

void DiveController::ChangeState(DiveState next, const char* reason) {
    Log::Info("dive: {} -> {} ({})", EnumNames<DiveState>::names[static_cast<size_t>(diveState)], EnumNames<DiveState>::names[static_cast<size_t>(next)], reason);
    diveState = next;
}

void DiveController::BeginGlide() {
    ChangeState(DiveState::glide, "ground within the parachute distance");
    if (anim) anim->SetTrigger(kGlideTrigger);
    Invoke(kOpenParachuteKey, kParachuteDelay, [this] { OpenParachute(); });
    if (clouds) clouds->Stop();
    OnGlide.Invoke();
}

void DiveController::Land() {
    if (landed_) return;
    landed_ = true;
    RenderSettings::SetFogDensity(kLandedFogDensity);
    if (playerController) {
        // The player takes over where the dive came down, standing on the floor it found.
        playerController->transform().SetPosition(lastGround_);
        if (Rigidbody* body = playerController->GetComponent<Rigidbody>()) body->SetVelocity(Vec3(0.0f));
        playerController->SetActive(true);
        Transform& player = playerController->transform();
        if (CameraHandler* camera = CameraHandler::Instance())
            camera->ChangeCameraTarget(player.childCount() > 0 ? player.GetChild(0) : &player);
    }
    if (IQuestStart* quests = CachedInstance<IQuestStart>::Get()) quests->StartQuest();
    OnDropped.Invoke();
    scene().Destroy(gameObject());
}

bool DiveController::LandsOnTheLevel(const Vec3& from) {
    RaycastHit hit;
    if (!GroundBelow(from, Vec3(0.0f, -1.0f, 0.0f), Physics::kInfinity, hit)) return false;
    NavigationSystem* navigation = NavigationSystem::Find();
    if (!navigation || !navigation->HasMesh()) return true;
    return navigation->NearestPoint(hit.point, kNavMeshReach).has_value();
}

void DiveController::KeepOverTheLevel() {
    if (LandsOnTheLevel(transform().position()) || !playerController) return;
    Vec3 spawn = playerController->transform().position();
    float height = std::max(transform().position().y, spawn.y + std::max(parachuteDistance, groundDIstance) + kSpawnClearance);
    transform().SetPosition(Vec3(spawn.x, height, spawn.z));
    Log::Error("The dive would miss the level; it lands at the spawn point");
}

}  // namespace hb
