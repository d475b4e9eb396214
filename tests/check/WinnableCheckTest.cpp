// Content that loads and runs but can never be won: each fault is named by its file and place.
#include "tests/support/HousebreakProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace hb::test {
namespace {

namespace fs = std::filesystem;

// Builds one scene object and leaves out "children" when there are none. Callers wrap a single
// component in an extra pair of braces: nlohmann turns a list of key-value pairs into an object,
// and the outer braces make that object the one element of an array.
nlohmann::json Object(const std::string& name, nlohmann::json components, nlohmann::json children = nlohmann::json::array()) {
    nlohmann::json object{{"name", name}, {"components", std::move(components)}};
    if (!children.empty()) object["children"] = std::move(children);
    return object;
}

// A walking objective that is sound by itself: its target, Spawn/Level3, exists in the scene
// below. Keys in `extra` are added or replace the defaults, which is how "Hurry" gets its time
// limit of -5.
nlohmann::json Walk(const std::string& name, nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json walk{{"type", "LocationObjectives"}, {"name", name}, {"targetLocation", "Spawn/Level3"}, {"locationRadius", 1}};
    walk.update(extra);
    return walk;
}

// A level scene (it carries a level's scene name) whose quests hold every fault, with guards
// under an inactive object as the levels keep them until their quest starts.
nlohmann::json UnwinnableLevel() {
    // The order matters, because the test expects JSON pointers with these indices: Empty is child
    // 0, Repeat 1 and Hunt 2 of "Quests". A quest inserted before them would shift the expected
    // paths.
    nlohmann::json quests = nlohmann::json::array({
        Object("Empty", {{{"type", "Quest"}}}),
        Object("Repeat", {{{"type", "Quest"}, {"objectives", std::vector<std::string>(10000, "Quests/Repeat/Walk")}}},
               {Object("Walk", {Walk("Walk")})}),
        Object("Hunt", {{{"type", "Quest"}, {"objectives", {"Quests/Hunt/Kill", "Quests/Hunt/Hurry"}}}},
               {Object("Kill", {{{"type", "KillObjective"}, {"name", "Kill"}, {"enemyID", "Nobody"}, {"killAmount", 1}}}),
                Object("Hurry", {Walk("Hurry", {{"hasTime", true}, {"time", -5}})})}),
    });
    // The pair differs in where it stands: the floor's top is at -0.25 + 0.5 / 2 = 0, so Standing
    // is on it and Buried is 50 below.
    nlohmann::json guards{{"name", "Guards"}, {"active", false},
                          {"children",
                           {{{"name", "Buried"}, {"template", "templates/GuardMelee.json"}, {"position", {2, -50, 2}}},
                            {{"name", "Standing"}, {"template", "templates/GuardMelee.json"}, {"position", {-2, 0, -2}}}}}};
    quests.push_back(guards);
    // "Quests" has to stay the third object, as the expected pointers begin with /objects/2. The
    // manager lists Quests/Hunt six times, one entry for each level of the level table, so that a
    // wrong count adds no fault of its own.
    return {{"settings", {{"navigation", {{"agentRadius", 0.4}, {"agentHeight", 1.8}}}}},
            {"objects",
             {{{"name", "Floor"}, {"position", {0, -0.25, 0}}, {"components", {{{"type", "BoxCollider"}, {"size", {20, 0.5, 20}}}}}},
              {{"name", "Spawn"}, {"children", {{{"name", "Level3"}, {"position", {0, 0, 0}}}}}},
              {{"name", "Quests"}, {"components", {{{"type", "QuestManager"}, {"quest", std::vector<std::string>(6, "Quests/Hunt")}}}},
               {"children", quests}}}}};
}

TEST(WinnableCheckTest, QuestsThatCannotBeCompletedAndGuardsUnderTheFloorAreNamed) {
    // The process id keeps test processes running side by side out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("hb-winnable-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::path scene = folder / "House02Scene.json";
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before the check starts to read it.
    std::ofstream(scene) << UnwinnableLevel().dump();
    ProcessResult run = RunHousebreak("check --scene " + scene.string());
    // Removed before the expectations, so a failing one leaves nothing behind; `scene` is used
    // below only as text.
    fs::remove_all(folder);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::string file = scene.string() + ": ";
    const char* expected[] = {
        "/objects/2/children/0/components/0/objectives: the quest has no objectives, so it can never be completed (Quests/Empty)",
        "/objects/2/children/1/components/0/objectives/0: the objective Quests/Repeat/Walk is listed 10000 times; it is done "
        "once (Quests/Repeat)",
        "/objects/2/children/2/children/0/components/0/enemyID: no guard in the scene is named \"Nobody\", so the objective "
        "is never done (Quests/Hunt/Kill)",
        "/objects/2/children/2/children/1/components/0/time: the time limit is -5 s, so it has run out before the player can "
        "move (Quests/Hunt/Hurry)",
        "Quests/Guards/Buried: the guard at (2.00, -50.00, 2.00) stands off the nav mesh, where it can neither walk nor be "
        "reached",
    };
    for (const char* problem : expected) EXPECT_NE(run.output.find(file + problem), std::string::npos) << problem << "\n" << run.output;
    // One line for the repeated objective, none for the guard that stands on the floor.
    EXPECT_EQ(run.output.find("is listed", run.output.find("is listed") + 1), std::string::npos) << run.output;
    // The good guard is the counterpart to Buried: both are inactive through their parent, so only
    // the position can explain why one is named and the other is not.
    EXPECT_EQ(run.output.find("Standing: the guard"), std::string::npos) << run.output;
}

// Runs the whole check on a small assets folder whose build list lacks the levels' scenes. The
// fault is reported against build.json at /scenes, with the level that needs the scene.
TEST(WinnableCheckTest, ALevelWhoseSceneTheBuildListDoesNotHoldIsNamed) {
    ProcessResult run = RunHousebreak("--assets " + Fixture("navigation").string() + " check");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    std::string buildList = (Fixture("navigation") / "build.json").string();
    for (const char* level : {"level 0 plays in \"House01Scene\"", "level 3 plays in \"House02Scene\"", "level 5 plays in \"House03Scene\""})
        EXPECT_NE(run.output.find(buildList + ": /scenes: " + level + ", which the build list does not hold"), std::string::npos)
            << level << "\n" << run.output;
    // The shipped build list holds every level's scene.
    ProcessResult shipped = RunHousebreak("check");
    // Only this message is looked for, so other problems in the shipped content do not fail the
    // test here.
    EXPECT_EQ(shipped.output.find("which the build list does not hold"), std::string::npos) << shipped.output;
}

}  // namespace
}  // namespace hb::test
