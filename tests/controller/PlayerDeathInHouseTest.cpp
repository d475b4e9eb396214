/*
 * Kills the player in three house scenes in turn and checks that the level fails, with the input,
 * the animator and the failure panel following suit.
 */
#include "combat/Health.h"
#include "controller/InputHandler.h"
#include "controller/StatesMananger.h"
#include "engine/animation/Animator.h"
#include "flow/LevelManager.h"
#include "tests/flow/FlowScenario.h"

namespace hb::test {
namespace {

using PlayerDeathInHouseTest = FlowScenario;

TEST_F(PlayerDeathInHouseTest, ThePlayersDeathStopsTheInputAndFailsTheLevel) {
    for (const char* house : {"House01Scene", "House02Scene", "House03Scene"}) {
        SCOPED_TRACE(house);
        Start(house, "0.2 axis Vertical 1\n");
        Run(0.6);
        auto& level = *scene().FindObjectOfType<LevelManager>();
        ASSERT_EQ(level.outcome(), LevelManager::Outcome::Playing);
        // No frame runs between this hit and the checks below, so the whole reaction has to happen
        // inside the call to TakeDamage.
        Object("Player").GetComponent<Health>()->TakeDamage(1000);
        EXPECT_EQ(level.outcome(), LevelManager::Outcome::Failed);
        EXPECT_FALSE(scene().FindObjectOfType<InputHandler>()->isInit);
        EXPECT_FALSE(Object("Player").GetComponent<StatesMananger>()->anim->enabled());
        EXPECT_TRUE(Shown("LevelUI/FailedPanel"));
    }
}

}  // namespace
}  // namespace hb::test
