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

}  // namespace
}  // namespace hb::test
