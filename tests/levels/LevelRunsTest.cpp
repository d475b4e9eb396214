// Every level can be finished: the scripted run tests/levels/level<N>-complete.input plays level N
// from a fresh start (as `housebreak --headless --level N --input` does) to a completed level, and
// a level whose quest forbids being seen or caught fails, with the quest's words, on the run
// tests/levels/level<N>-fail.input that breaks the rule.
#include "engine/input/InputScript.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "flow/LevelStart.h"
#include "tests/flow/FlowScenario.h"

#include <fmt/format.h>

#include <fstream>

namespace hb::test {
namespace {

struct LevelRun {
    int level;
    const char* outcome;  // "complete" or "fail"
    const char* failure;  // the failed panel's words, for a failing run
};

std::ostream& operator<<(std::ostream& out, const LevelRun& run) {
    return out << "level" << run.level << "-" << run.outcome;
}

class LevelRunsTest : public FlowScenario, public testing::WithParamInterface<LevelRun> {
protected:
    // Plays the run until the level ends, or for a while past the script's last line.
    LevelManager::Outcome Play(const LevelRun& run, std::string& where) {
        std::filesystem::path file =
            Fixture(fmt::format("../levels/level{}-{}.input", run.level, run.outcome)).lexically_normal();
        std::string error;
        std::optional<InputScript> script = InputScript::Load(file, error);
        EXPECT_TRUE(script) << error;
        if (!script) return LevelManager::Outcome::Playing;
        double end = (script->events.empty() ? 0.0 : script->events.back().time) + 30.0;

        runtime_.reset();
        Runtime::Options options;
        options.inputScript = std::move(script);
        runtime_ = std::make_unique<Runtime>(std::move(options));
        EXPECT_TRUE(LevelStart::Load(runtime(), run.level));
        LevelManager* level = LevelManager::Instance();
        EXPECT_NE(level, nullptr);
        if (!level) return LevelManager::Outcome::Playing;
        while (level->outcome() == LevelManager::Outcome::Playing && runtime().clock().unscaledTime < end) Run(0.5);
        Text* hint = scene().Find("LevelUI/Hint") ? Object("LevelUI/Hint").GetComponent<Text>() : nullptr;
        where = fmt::format("level {} at {:.1f} s, objective text \"{}\"", run.level, runtime().clock().unscaledTime,
                            hint ? hint->text : "");
        return level->outcome();
    }
};

TEST_P(LevelRunsTest, EndsAsItsQuestSays) {
    const LevelRun& run = GetParam();
    std::string where;
    LevelManager::Outcome outcome = Play(run, where);
    if (std::string(run.outcome) == "complete") {
        EXPECT_EQ(outcome, LevelManager::Outcome::Complete) << where;
        std::shared_ptr<GameData> saved = SavedData();
        ASSERT_NE(saved, nullptr);
        EXPECT_TRUE(saved->levels[static_cast<size_t>((run.level + 1) % 6)]->unlocked) << "the next level opens";
        return;
    }
    EXPECT_EQ(outcome, LevelManager::Outcome::Failed) << where;
    EXPECT_EQ(Object("LevelUI/FailedPanel/Reason").GetComponent<Text>()->text, run.failure) << where;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRunsTest,
                         testing::Values(LevelRun{0, "complete", ""}, LevelRun{1, "complete", ""},
                                         LevelRun{2, "complete", ""}, LevelRun{3, "complete", ""},
                                         LevelRun{4, "complete", ""}, LevelRun{5, "complete", ""},
                                         LevelRun{1, "fail", "Don't let anyone caught you!"},
                                         LevelRun{3, "fail", "Don't let anyone see you!"},
                                         LevelRun{5, "fail", "Don't let anyone caught you!"}),
                         [](const testing::TestParamInfo<LevelRun>& run) {
                             return fmt::format("Level{}{}", run.param.level,
                                                std::string(run.param.outcome) == "complete" ? "Complete" : "Fail");
                         });

// A new player's first evening: the splash, the main menu, a click on the first level, and that
// level played to its end by its run; the save then opens the second level.
class FreshStartTest : public FlowScenario {
protected:
    // When (unscaled seconds) the game shows `scene`, playing `script` from the splash.
    double TimeOfScene(const std::string& script, const std::string& scene) {
        StartFresh(script);
        while (sceneName() != scene && runtime().clock().unscaledTime < 60.0) Run(1.0 / 31.0);
        EXPECT_EQ(sceneName(), scene);
        return runtime().clock().unscaledTime;
    }

    // The game from its first start, with no save yet.
    void StartFresh(const std::string& script) {
        runtime_.reset();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        Start("SplashScene", script);
    }
};

TEST_F(FreshStartTest, FromTheSplashThroughTheMenuToTheFirstLevelsEnd) {
    double menu = TimeOfScene("", "MainMenu");
    std::string clicks = fmt::format("{:.3f} click \"MainMenu/Home/Play\"\n{:.3f} click \"MainMenu/LevelSelection/Level0\"\n",
                                     menu + 3.5, menu + 4.0);  // after the first visit's welcome
    double level = TimeOfScene(clicks, "House01Scene");

    // The level's run, its times counted from the level's first frame.
    std::string error;
    std::optional<InputScript> run =
        InputScript::Load(Fixture("../levels/level0-complete.input").lexically_normal(), error);
    ASSERT_TRUE(run) << error;
    std::string script = clicks;
    std::ifstream file(Fixture("../levels/level0-complete.input").lexically_normal());
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        size_t space = line.find(' ');
        script += fmt::format("{:.4f}{}\n", std::stod(line.substr(0, space)) + level, line.substr(space));
    }
    StartFresh(script);
    RunUntil(level + run->events.back().time + 20.0);
    ASSERT_EQ(sceneName(), "House01Scene");
    EXPECT_EQ(LevelManager::Instance()->outcome(), LevelManager::Outcome::Complete);
    std::shared_ptr<GameData> saved = SavedData();
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->levels[0]->cleared);
    EXPECT_TRUE(saved->levels[1]->unlocked);
}

}  // namespace
}  // namespace hb::test
