/*
 * Checks how Health turns damage into events and into a death handed to the character's
 * controller. MakeCharacter builds a character whose double and event listeners write to one
 * shared journal, so a test can compare the order of calls across objects. Current health is set
 * at scene start, which is why a frame runs before the first hit. The last test leaves the
 * controller out and looks at the wiring report instead.
 */
#include "combat/Health.h"
#include "engine/scene.h"
#include "engine/scene/WiringCheck.h"
#include "engine/time.h"
#include "tests/combat/CombatDoubles.h"
#include "tests/support/TestRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HealthTest : public ::testing::Test {
protected:
    // A character: its controller on the root, its Health on the same object or a child.
    Health& MakeCharacter(int startingHealth, bool healthOnChild = false) {
        GameObject& root = scene.CreateObject("Guard");
        // Replaced by each call, so a test that builds several characters in a loop reads the
        // deaths of the latest one only.
        killable = root.AddComponent<KillableDouble>();
        killable->journal = &journal;
        GameObject& holder = healthOnChild ? scene.CreateObject("Body", &root.transform()) : root;
        Health& health = *holder.AddComponent<Health>();
        health.startingHealth = startingHealth;
        health.OnTakeDamage.AddListener([this] { journal.push_back("OnTakeDamage"); });
        health.OnDeath.AddListener([this] { journal.push_back("OnDeath"); });
        runtime.FixedRateFrame();  // scene start sets the current health
        return health;
    }

    Runtime runtime{EngineFixtureOptions()};
    // Refers into runtime, so runtime has to be declared before it.
    Scene& scene = runtime.scene();
    KillableDouble* killable = nullptr;
    std::vector<std::string> journal;
};

TEST_F(HealthTest, HitsSubtractAndRaiseTheirEventUnlessImmortal) {
    struct Case {
        const char* name;
        int starting;
        bool immortal;
        std::vector<int> hits;
        int expectedHealth;
        size_t expectedEvents;
        size_t expectedDeaths;
    };
    // Health is not clamped at either end shown here: 20 - 30 gives -10, and 50 - (-25) gives 75.
    // In the row with hits 10 and 0 the first hit brings 10 down to 0, which already counts as
    // dead. The second hit then raises nothing, hence one event and not two.
    const Case cases[] = {
        {"one hit", 100, false, {10}, 90, 1, 0},
        {"immortal", 100, true, {10, 500}, 100, 0, 0},
        {"overkill goes below zero", 20, false, {30}, -10, 1, 1},
        {"zero damage still raises the event", 100, false, {0}, 100, 1, 0},
        {"zero damage kills at zero health", 10, false, {10, 0}, 0, 1, 1},
        {"negative damage heals", 50, false, {-25}, 75, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The characters of earlier rows wrote to this same journal, so their entries have to go
        // before the events are counted.
        journal.clear();
        Health& health = MakeCharacter(c.starting);
        health.immortal = c.immortal;
        for (int hit : c.hits) health.TakeDamage(hit);
        EXPECT_EQ(health.CurrentHealth(), c.expectedHealth);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnTakeDamage"), static_cast<long>(c.expectedEvents));
        EXPECT_EQ(killable->deaths.size(), c.expectedDeaths);
        EXPECT_EQ(health.IsDead(), c.expectedDeaths > 0);
    }
}

TEST_F(HealthTest, ALethalHitDamagesThenKillsThenAnnouncesOnceAndLaterHitsChangeNothing) {
    Health& health = MakeCharacter(20);
    health.TakeDamage(30, Vec3(0.0f), DeathBy::bodyShot);
    EXPECT_THAT(journal, ElementsAre("OnTakeDamage", "Die(kind)", "OnDeath"));
    EXPECT_THAT(killable->deaths, ElementsAre(DeathBy::bodyShot));

    journal.clear();
    // Goes through the three TakeDamage overloads and both Die overloads, since each of them has
    // to stop at a dead Health. The value stays at 20 - 30 = -10 and the first kind of death is
    // kept.
    health.TakeDamage(100, Vec3(0.0f), DeathBy::headShot);
    health.TakeDamage(5);
    health.TakeDamage(5, Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f));
    health.Die();
    health.Die(DeathBy::takedown);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(health.CurrentHealth(), -10);
    EXPECT_THAT(killable->deaths, ElementsAre(DeathBy::bodyShot));
}

TEST_F(HealthTest, EachOverloadHandsOnItsKindOfDeath) {
    struct Case {
        const char* name;
        std::function<void(Health&)> hit;
        DeathBy expected;
    };
    // A hit of 100 on 100 health is just enough to kill. The overloads without a kind report
    // DeathBy::any, and Die passes its kind on without any damage.
    const Case cases[] = {
        {"amount only", [](Health& h) { h.TakeDamage(100); }, DeathBy::any},
        {"with a kind", [](Health& h) { h.TakeDamage(100, Vec3(1.0f), DeathBy::headShot); }, DeathBy::headShot},
        {"with a direction", [](Health& h) { h.TakeDamage(100, Vec3(1.0f), Vec3(0.0f, 0.0f, 1.0f)); }, DeathBy::any},
        {"a take-down", [](Health& h) { h.Die(DeathBy::takedown); }, DeathBy::takedown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The double sits on the root and the Health on its child, so the death arrives only if
        // Health looks for its controller further up the hierarchy.
        Health& health = MakeCharacter(100, /*healthOnChild=*/true);
        c.hit(health);
        EXPECT_THAT(killable->deaths, ElementsAre(c.expected));
    }
}

TEST_F(HealthTest, AHealthWithNothingThatCanDieIsReportedAndStillDiesOnce) {
    GameObject& crate = scene.CreateObject("Crate");
    Health& health = *crate.AddComponent<Health>();
    int deaths = 0;
    health.OnDeath.AddListener([&] { ++deaths; });
    WiringCheck check("Range.json");
    check.CheckHierarchy(crate);
    // ASSERT, because the lines below index the first problem.
    ASSERT_EQ(check.problems().size(), 1u);
    EXPECT_EQ(check.problems()[0].component, "Health");
    EXPECT_EQ(check.problems()[0].field, "Ikillable");

    // Starts the scene, which sets the current health. The second hit below then shows that
    // OnDeath is raised once even with no controller to tell.
    runtime.FixedRateFrame();
    health.TakeDamage(200);
    health.TakeDamage(200);
    EXPECT_TRUE(health.IsDead());
    EXPECT_EQ(deaths, 1);
}

}  // namespace
}  // namespace hb::test
