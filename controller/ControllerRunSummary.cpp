// The player's part of a headless run's closing line: where the player stands, how it moves,
// its state flags, its health and whether it has died, and where the camera rig looks.
#include "combat/IDamageable.h"
#include "controller/CameraHandler.h"
#include "controller/StatesMananger.h"
#include "engine/core/RunSummary.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace hb {
namespace {

nlohmann::json Triple(const Vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

nlohmann::json Flags(const ControllerStates& states) {
    return {{"onGround", states.onGround},       {"isAiming", states.isAiming},
            {"isCrouching", states.isCrouching}, {"isRunning", states.isRunning},
            {"isInteracting", states.isInteracting}, {"onReload", states.onReload},
            {"canPick", states.canPick}};
}

// Yields no value without a player, so callers can tell an absent player from one standing at the
// origin.
std::optional<nlohmann::json> PlayerSection(Scene& scene) {
    const StatesMananger* player = scene.FindObjectOfType<StatesMananger>();
    if (!player) return std::nullopt;
    const Rigidbody* body = player->rigid.get();
    // A player without a body still reports a velocity, as zero, so the key is present in both
    // cases.
    nlohmann::json section{{"position", Triple(player->transform().position())},
                           {"velocity", Triple(body ? body->velocity() : Vec3(0.0f))},
                           {"states", Flags(player->states)}};
    // Both health keys are left out when the player's object has no IDamageable; a reader must not
    // take a missing "dead" for false.
    if (const IDamageable* health = player->gameObject().GetComponent<IDamageable>()) {
        section["health"] = health->CurrentHealth();
        section["dead"] = health->IsDead();
    }
    return section;
}

// Reports the rig's stored angles, not the orientation of its transform.
std::optional<nlohmann::json> CameraSection(Scene& scene) {
    const CameraHandler* rig = scene.FindObjectOfType<CameraHandler>();
    if (!rig) return std::nullopt;
    return nlohmann::json{{"lookAngle", rig->lookAngle}, {"tiltAngle", rig->tiltAngle}};
}

// The initialiser exists for its side effect: it registers the section during static
// initialisation, so no other code has to call into this unit. The bool itself is never read.
[[maybe_unused]] const bool playerSection = RunSummary::AddSection("player", PlayerSection);
[[maybe_unused]] const bool cameraSection = RunSummary::AddSection("camera", CameraSection);

}  // namespace
}  // namespace hb
