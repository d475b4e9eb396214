#include "tests/support/HousebreakProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace hb::test {
namespace {

ProcessResult CheckFixture(const std::string& name) {
    return RunHousebreak("check --scene " + Fixture("check/" + name).string());
}

TEST(CheckCommandTest, ALevelSceneWithEveryKindOfContentFaultNamesEachWithItsObject) {
    ProcessResult run = CheckFixture("House01Scene.json");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::string file = Fixture("check/House01Scene.json").string() + ": ";
    const char* expected[] = {
        "Spawn/Level1: the spawn point at (0.00, 6.00, 0.00) is off the nav mesh",
        "Route: WaypointGroup.wayPoints/1: the route point Route/Far at (60.00, 0.00, 0.00) is off the nav mesh",
        "Cash: the pick-up at (0.00, 0.00, 20.00) cannot be reached on the nav mesh from Spawn/Level0",
        "Quests: QuestManager.quest: 0 quests for the 6 levels of the level table",
        "LockedDoor: Door.itemRequired: the key \"Key\" for this locked door cannot be reached from the spawn point",
        "EmptyRoute: WaypointGroup.wayPoints: point 0 is empty",
        "LevelBounds: the level scene has none, so nothing shows that the player stays in",
    };
    for (const char* problem : expected) EXPECT_NE(run.output.find(file + problem), std::string::npos) << problem << "\n" << run.output;
    EXPECT_NE(run.output.find("Checked 1 scenes: 8 problems"), std::string::npos) << run.output;
    // The reachable spawn point and route point are not reported.
    EXPECT_EQ(run.output.find("Spawn/Level0:"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Route/Near"), std::string::npos) << run.output;
}

// Closed doors cut the nav mesh, but the player opens them: only the key that lies behind the
// very door it opens is a fault.
TEST(CheckCommandTest, ThePlayerWalksThroughDoorsButNotThroughTheDoorAKeyOpens) {
    ProcessResult run = CheckFixture("Doors.json");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(Fixture("check/Doors.json").string() +
                              ": VaultDoor: Door.itemRequired: the key \"Key\" for this locked door cannot be reached"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Checked 1 scenes: 1 problems"), std::string::npos) << run.output;
}

// Three rooms in one box of bounds: a closed one, one whose floor ends at an open side, and one
// whose floor runs on, walled, far past the bounds.
TEST(CheckCommandTest, AWayOutOfTheLevelsBoundsIsNamedByTheSpawnItLeadsFrom) {
    ProcessResult run = CheckFixture("Enclosure.json");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::string file = Fixture("check/Enclosure.json").string() + ": ";
    const char* expected[] = {
        "Spawn/Level1: the ground ends at (3.25, 0.00, 0.00): a player walking off it from here falls out of the world",
        "Spawn/Level2: a player can walk from here to (10.00, 0.00, -6.25), 2.2 m outside the level's bounds",
    };
    for (const char* problem : expected) EXPECT_NE(run.output.find(file + problem), std::string::npos) << problem << "\n" << run.output;
    EXPECT_EQ(run.output.find("Spawn/Level0:"), std::string::npos) << "the closed room holds its player\n" << run.output;
    EXPECT_NE(run.output.find("Checked 1 scenes: 2 problems"), std::string::npos) << run.output;
}

// A guard walks the yard's north side from its west end, where the exit is; his start and the
// player's start are in the open. A second guard walks the south side as near, behind a wall.
TEST(CheckCommandTest, AStartInAGuardsViewAndAnExitOnHisRoundNameTheGuardAndTheSecond) {
    ProcessResult run = CheckFixture("SafeStart.json");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::string file = Fixture("check/SafeStart.json").string() + ": ";
    const char* expected[] = {
        "Spawn/Level0: a player waiting here is seen by Quests/Level0/Guards/Watchman at second 9.2 of his round",
        "Quests/Level0/Leave/Target: the level's exit lies on the round of Quests/Level0/Guards/Watchman at second 0.0 of "
        "his round",
    };
    for (const char* problem : expected) EXPECT_NE(run.output.find(file + problem), std::string::npos) << problem << "\n" << run.output;
    EXPECT_EQ(run.output.find("Behind"), std::string::npos) << "the wall hides the start from him\n" << run.output;
    EXPECT_NE(run.output.find("Checked 1 scenes: 2 problems"), std::string::npos) << run.output;
}

// Two floors, one over the other, a guard walking each along the same line, over the exit or
// under it: only the guard on the exit's own floor covers it; the floor between hides it from the
// other and keeps him out of the player's way.
TEST(CheckCommandTest, AnExitIsCoveredOnlyByTheGuardsOfItsOwnFloor) {
    const struct {
        const char* fixture;
        const char* coveringGuard;
        const char* otherFloorsGuard;
    } cases[] = {{"SafeStartExitDownstairs.json", "GroundGuard", "UpstairsGuard"},
                 {"SafeStartExitUpstairs.json", "UpstairsGuard", "GroundGuard"}};
    for (const auto& [fixture, covering, otherFloor] : cases) {
        SCOPED_TRACE(fixture);
        ProcessResult run = RunHousebreak(std::string("check --skip enclosure --scene ") + Fixture(std::string("check/") + fixture).string());
        EXPECT_EQ(run.exitCode, 1) << run.output;
        const std::string exit = Fixture(std::string("check/") + fixture).string() + ": Quests/Level0/Leave/Target: the level's exit ";
        EXPECT_NE(run.output.find(exit + "is in view of Quests/Level0/Guards/" + covering), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(otherFloor), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("Checked 1 scenes: 1 problems"), std::string::npos) << run.output;
    }
}

TEST(CheckCommandTest, SkippedChecksOfHowALevelPlaysReportNothing) {
    const std::pair<const char*, const char*> cases[] = {{"Enclosure.json", "enclosure"}, {"SafeStart.json", "safe-start"}};
    for (const auto& [fixture, check] : cases) {
        SCOPED_TRACE(check);
        ProcessResult run = RunHousebreak(std::string("check --skip ") + check + " --scene " + Fixture(std::string("check/") + fixture).string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("Checked 1 scenes: no problems"), std::string::npos) << run.output;
    }
    EXPECT_EQ(RunHousebreak("check --skip everything").exitCode, 2);
}

TEST(CheckCommandTest, WhatDoesNotLoadIsNamedByItsJsonPointer) {
    const std::pair<const char*, const char*> cases[] = {
        {"MissingTemplate.json", "/objects/1/template: cannot load asset \"templates/NoSuchGuard.json\""},
        {"MissingAsset.json", "/objects/1/components/0/material: cannot load asset \"materials/NoSuchMaterial.json\""},
        {"MissingClip.json", "/objects/1/components/0/clip: cannot load audio clip \"audio/NoSuchClip.wav\""},
        {"MissingEventTarget.json", "/objects/1/children/0/components/2/onClick/0/target: no object at path \"Canvas/NoSuchPanel\""},
        {"MissingOperation.json", "/objects/1/children/0/components/2/onClick/0/operation: unknown operation \"NoSuchOperation\" of Button"},
    };
    for (const auto& [fixture, message] : cases) {
        SCOPED_TRACE(fixture);
        ProcessResult run = CheckFixture(fixture);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(Fixture(std::string("check/") + fixture).string() + ": " + message), std::string::npos)
            << run.output;
    }
}

// The steps in the file run Later 3, First 1, Again 1, Hidden 2 (inactive, so it never joins), Lost -1.
TEST(CheckCommandTest, TutorialOrdersThatDoNotRunFromZeroWithoutGapsAreNamedByTheirStep) {
    ProcessResult run = CheckFixture("TutorialOrder.json");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::string file = Fixture("check/TutorialOrder.json").string() + ": ";
    const char* expected[] = {
        "/objects/0/children/4/components/0/order: order -1 is below 0, so the step never runs (Tutorial/Lost)",
        "/objects/0/children/1/components/0/order: no step has order 0, so the tutorial never starts; the lowest order is 1 "
        "(Tutorial/First)",
        "/objects/0/children/2/components/0/order: order 1 repeats that of Tutorial/First, which is always taken instead "
        "(Tutorial/Again)",
        "/objects/0/children/0/components/0/order: order 3 follows 1: no step has order 2, so the tutorial stops there "
        "(Tutorial/Later)",
    };
    for (const char* problem : expected) EXPECT_NE(run.output.find(file + problem), std::string::npos) << problem << "\n" << run.output;
    EXPECT_NE(run.output.find("Checked 1 scenes: 4 problems"), std::string::npos) << run.output;
}

TEST(CheckCommandTest, AWholeTutorialSeriesInAnyFileOrderPasses) {
    ProcessResult run = RunHousebreak("check --scene " + Fixture("tutorial/Series.json").string());
    EXPECT_EQ(run.output.find("order"), std::string::npos) << run.output;
}

// A dive falls through trigger volumes (a guard's sight sphere is no floor); one with no floor of
// the level below it is named. The level's own dive is looked at in the world of its quest.
TEST(CheckCommandTest, ADiveThatWouldMissTheLevelIsNamedAndTriggerVolumesAreNoFloor) {
    ProcessResult run = CheckFixture("Dives.json");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(Fixture("check/Dives.json").string() +
                              ": OffTheLevel: the dive from (100.00, 70.00, 0.00) would miss the level"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("OverTheSphere"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Checked 1 scenes: 1 problems"), std::string::npos) << run.output;

    ProcessResult house = RunHousebreak("check --scene House02Scene");
    EXPECT_EQ(house.output.find("would miss the level"), std::string::npos) << house.output;
}

TEST(CheckCommandTest, ASceneThatIsNotInTheBuildListIsABadArgument) {
    ProcessResult run = RunHousebreak("check --scene Nowhere");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("Scene \"Nowhere\" is not in the build list"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace hb::test
