/*
 * Supplies what the concrete interactables share. EnterRange and LeaveRange resolve a collider to
 * the player and keep this object in the player's inventory list, while the remaining helpers move
 * and animate the player during an interaction. Whatever does not resolve to a player, or to an
 * inventory, is ignored.
 */
#include "controller/Interactive.h"

#include "controller/Inventory.h"
#include "controller/StatesMananger.h"
#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace hb {

HB_REGISTER(Interactive);

namespace {
constexpr float kPoseSpeed = 2.0f;
constexpr float kPoseFade = 0.5f;
constexpr const char* kInteractingParameter = "interacting";
}  // namespace

void Interactive::Describe(TypeBuilder<Interactive>& type) { type.Field("interactionID", &Interactive::interactionID); }

StatesMananger* Interactive::PlayerOf(const Collider& other) {
    // Going through the attached body lets a collider on a child object still lead to the player.
    const Rigidbody* body = other.attachedRigidbody();
    const GameObject& owner = body ? body->gameObject() : other.gameObject();
    return owner.GetComponent<StatesMananger>();
}

void Interactive::EnterRange(const Collider& other) {
    StatesMananger* player = PlayerOf(other);
    if (player && player->inventory) player->inventory->AddInteractable(*this);
}

void Interactive::LeaveRange(const Collider& other) {
    if (StatesMananger* player = PlayerOf(other)) LeaveRange(*player);
}

void Interactive::LeaveRange(StatesMananger& player) {
    if (player.inventory) player.inventory->RemoveInteractable(*this);
}

void Interactive::DrawTowardsPose(StatesMananger& player, const Transform& pose, float frameTime) {
    Transform& body = player.transform();
    // At a frame time of 0.02 the position moves at most 0.04 units and stops exactly on the pose.
    // The rotation covers 4% of what remains, so it slows as it nears the pose; a caller should
    // not wait for exact equality.
    body.SetPosition(Vector::MoveTowards(body.position(), pose.position(), kPoseSpeed * frameTime));
    body.SetRotation(Rotation::Slerp(body.rotation(), pose.rotation(), kPoseSpeed * frameTime));
}

void Interactive::CrossFadePlayer(StatesMananger& player, const std::string& stateName) {
    if (player.anim) player.anim->CrossFade(stateName, kPoseFade);
}

void Interactive::SetInteractingParameter(StatesMananger& player, bool value) {
    if (player.anim) player.anim->SetBool(kInteractingParameter, value);
}

}  // namespace hb
