#include "ai/EnemyRangeAttack.h"
#include "ai/EnemyStatesManager.h"
#include "combat/Health.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/controller/PlayerScenario.h"

#include <gtest/gtest.h>

#include <memory>

namespace hb::test {
namespace {

// The shipped player on the test level, 5 m in front of its armed guard, shot where a test says.
class GuardShotTest : public ::testing::Test {
protected:
    static constexpr float kPlayerDistance = 5.0f;

    void SetUp() override {
        game = PlayerScenario::OnTestRange("");
        ASSERT_TRUE(game->loaded());
        game->RunUntil(1.3);  // the guard finds its gun 1 s after the start
        for (EnemyStatesManager* candidate : game->runtime().scene().FindObjectsOfType<EnemyStatesManager>())
            if (candidate->gameObject().name == "EastGuard") guard = candidate;
        ASSERT_TRUE(guard);
        gun = guard->GetComponent<EnemyRangeAttack>();
        ASSERT_TRUE(gun && gun->gunModel);
        const Transform& at = guard->transform();
        game->player().transform().SetPosition(at.position() + at.forward() * kPlayerDistance);
        game->player().transform().SetRotation(Rotation::LookRotation(-at.forward()));
        Physics::SyncTransforms();
    }

    Health& playerHealth() { return *game->player().GetComponent<Health>(); }
    Vec3 Muzzle() const { return guard->transform().position() + kUp * EnemyRangeAttack::kMuzzleLift; }
    Vec3 HeadCentre() {
        for (SphereCollider* sphere : game->player().activeModel->GetComponentsInChildren<SphereCollider>(true))
            if (sphere->gameObject().name == "Head") return sphere->transform().TransformPoint(sphere->center);
        ADD_FAILURE() << "the player's model has no \"Head\"";
        return Vec3(0.0f);
    }
    // Fires the guard's gun at `point` on the player: the guard aims 1.5 above its target with
    // half a metre of spread, so the target stands far beyond the point on the line from the
    // muzzle, where the spread comes to a centimetre at the player.
    void ShootAt(const Vec3& point) {
        GameObject& aim = game->runtime().scene().CreateObject("AimedAt");
        aim.transform().SetPosition(Muzzle() + (point - Muzzle()) * 40.0f - kUp * EnemyRangeAttack::kAimLift);
        guard->target = &aim.transform();
        gun->Fire();
    }

    std::unique_ptr<PlayerScenario> game;
    EnemyStatesManager* guard = nullptr;
    EnemyRangeAttack* gun = nullptr;
};

TEST_F(GuardShotTest, AShotOnThePlayersBodyCostsTenAndPushesHimAwayFromTheGuard) {
    Vec3 chest = game->player().transform().position() + kUp * 1.1f;
    ShootAt(chest);
    EXPECT_EQ(playerHealth().CurrentHealth(), 90);
    Vec3 away = Vector::Normalized(chest - Muzzle());
    EXPECT_GT(glm::dot(game->body().velocity(), away), 29.0f);
}

TEST_F(GuardShotTest, AShotOnThePlayersHeadCostsFifteen) {
    ShootAt(HeadCentre());
    EXPECT_EQ(playerHealth().CurrentHealth(), 85);
}

}  // namespace
}  // namespace hb::test
