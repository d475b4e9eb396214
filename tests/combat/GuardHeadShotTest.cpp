/*
 * Sweeps the test range's guards along the player's aiming ray and resolves one shot per pose,
 * which has to meet the head collider first. HeadCentre gives the world point that a pose puts on
 * the ray. The aim is read once and no frames run during the sweep, so the same ray serves all
 * poses.
 */
#include "ai/EnemyStatesManager.h"
#include "combat/Gunshot.h"
#include "combat/WeaponHook.h"
#include "controller/Statics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Screen.h"
#include "tests/controller/PlayerScenario.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

Vec3 HeadCentre(EnemyStatesManager& guard) {
    for (SphereCollider* sphere : guard.gameObject().GetComponentsInChildren<SphereCollider>(true))
        if (sphere->gameObject().name == "Head") return sphere->transform().TransformPoint(sphere->center);
    // ADD_FAILURE marks the test as failed but does not leave the function, so a value still has
    // to be returned.
    ADD_FAILURE() << guard.gameObject().name << " has no \"Head\"";
    return Vec3(0.0f);
}

// Both guard kinds of the test level, each put with its head's centre on the player's aim from
// 3 to 10 m away, facing the player and facing away: the shot meets "Head" first, not the body.
TEST(GuardHeadShotTest, AShotAtAGuardsHeadFromThePlayersCameraIsAHeadShot) {
    auto game = PlayerScenario::OnTestRange("");
    ASSERT_TRUE(game->loaded());
    game->RunUntil(1.0);
    CameraRay aim = game->camera().ScreenPointToRay(
        Vec3(static_cast<float>(Screen::width() / 2), static_cast<float>(Screen::height() / 2), 0.0f));
    std::vector<EnemyStatesManager*> guards = game->runtime().scene().FindObjectsOfType<EnemyStatesManager>();
    ASSERT_EQ(guards.size(), 2u);
    for (EnemyStatesManager* guard : guards) {
        for (float turn : {180.0f, 0.0f}) {
            for (int distance = 3; distance <= 10; ++distance) {
                SCOPED_TRACE(guard->gameObject().name + " turned " + std::to_string(turn) + " at " +
                             std::to_string(distance) + " m");
                Transform& body = guard->transform();
                // A turn of 180 makes the guard look back along the ray at the player, 0 shows the
                // player its back. The rotation comes before the move because turning the body
                // also shifts its head.
                body.SetRotation(Rotation::LookRotation(aim.direction) * Rotation::Euler(0.0f, turn, 0.0f));
                Physics::SyncTransforms();
                Vec3 wanted = aim.origin + aim.direction * static_cast<float>(distance);
                // Shifts the whole body by the gap between its head's centre and the wanted point,
                // so that the head and not the feet lands on the ray.
                body.SetPosition(body.position() + wanted - HeadCentre(*guard));
                Physics::SyncTransforms();
                auto shot = Gunshot::Resolve(aim.origin, aim.direction, WeaponHook::kRayLength, Statics::Instance().shootLayer,
                                             Gunshot::Damage{}, nullptr);
                ASSERT_TRUE(shot);
                EXPECT_EQ(shot->hit.collider->name(), "Head");
                EXPECT_TRUE(shot->headShot);
                body.SetPosition(Vec3(0.0f, 0.0f, -30.0f));  // out of the other guard's way
            }
        }
    }
}

}  // namespace
}  // namespace hb::test
