/*
 * Tests replays from both ends: as files that the housebreak program records and plays, and as
 * text given straight to Replay::Parse. The first test records a session in the window, plays it
 * headless and compares the world hash at the end, then damages copies of that recording to see
 * them fail. The parser tests start from one small hand-written replay and swap single pieces of
 * it, so the line numbers they expect depend on its exact layout. The last test checks how the
 * command line turns down replays and options that do not go together. Exit code 1 stands for a
 * replay that ran but ended differently, 2 for one that was refused.
 */
#include "app/WindowRunner.h"
#include "engine/input/Replay.h"
#include "tests/support/HousebreakProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace hb::test {
namespace {

// The process id keeps test programs running at the same time apart; within one program each file
// needs its own `name`.
std::filesystem::path ReplayTempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("housebreak-replay-" + name + "-" + std::to_string(::getpid()));
}

// A file that cannot be opened reads as an empty string, so a recording that was not written shows
// up in the checks on its text.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A session in the window on SDL's offscreen driver, its input scripted, recorded for 3 s.
struct Recording {
    ProcessResult run;
    std::filesystem::path file;
    std::string text;
};

Recording RecordWalkInTheHouse() {
    Recording recording;
    recording.file = ReplayTempFile("walk.replay");
    std::filesystem::path picture = ReplayTempFile("walk.png");
    // Has to be set before the run, so that the program finds it in the environment it inherits.
    // It stays set for the later runs of this test program too.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    recording.run = RunHousebreak("--scene " + Fixture("render/House.json").string() + " --input " +
                                  Fixture("controller/WalkRunTurn.txt").string() + " --seed 5 --screenshot " +
                                  picture.string() + " --after 3 --record " + recording.file.string());
    // The picture is not looked at; only the recording matters here.
    std::filesystem::remove(picture);
    recording.text = ReadText(recording.file);
    return recording;
}

// On a replay that does not parse, the parser's message is returned in place of the hash, so the
// failed comparison prints the reason.
std::string EndHash(const std::string& replayText) {
    std::string error;
    std::optional<Replay> replay = Replay::Parse(replayText, "r", error);
    return replay ? replay->endHash : error;
}

TEST(ReplayTest, ARecordedWindowSessionReplaysHeadlessToTheSameEndAndAChangedInputDoesNot) {
    Recording recording = RecordWalkInTheHouse();
    // A machine that cannot open a GL context skips the test, while any other exit code but 0
    // fails it below.
    if (recording.run.exitCode == WindowRunner::kNoDisplay) GTEST_SKIP() << "no GL context here:\n" << recording.run.output;
    ASSERT_EQ(recording.run.exitCode, 0) << recording.run.output;
    // The recorder writes names in quotes even where the input script has them bare. The edit
    // further down relies on this exact form of the axis line.
    EXPECT_NE(recording.text.find("seed 5\n"), std::string::npos) << recording.text;
    EXPECT_NE(recording.text.find("axis \"Vertical\" 1\n"), std::string::npos) << recording.text;
    EXPECT_NE(recording.text.find("press \"Fire3\"\n"), std::string::npos) << recording.text;

    ProcessResult replayed = RunHousebreak("--headless --replay " + recording.file.string());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    nlohmann::json closing = ClosingLine(replayed.output);
    EXPECT_EQ(closing["hash"], EndHash(recording.text));
    std::string error;
    std::optional<Replay> recorded = Replay::Parse(recording.text, "r", error);
    ASSERT_TRUE(recorded) << error;
    EXPECT_EQ(closing["frames"], recorded->endFrames);
    // Keeps a session that ended almost at once from passing, since a few frames could match
    // without the walk having happened.
    EXPECT_GT(recorded->endFrames, 60);

    // The same script run headless at the fixed rate walks the same way.
    ProcessResult scripted = RunHousebreak("--headless --scene " + Fixture("render/House.json").string() + " --input " +
                                           Fixture("controller/WalkRunTurn.txt").string() + " --seed 5 --seconds 3");
    EXPECT_EQ(ClosingLine(scripted.output)["hash"], closing["hash"]) << scripted.output;

    std::string edited = recording.text;
    // The line break is part of the search, so a value that merely begins with 1 does not match.
    size_t walk = edited.find("axis \"Vertical\" 1\n");
    ASSERT_NE(walk, std::string::npos);
    // 18 is the length of the text searched for: 4 for the word, 1 space, 10 for the quoted name,
    // 1 space, the digit and the line break. Only the first such event changes, to half the push,
    // which is enough to end the walk elsewhere.
    edited.replace(walk, 18, "axis \"Vertical\" 0.5\n");
    std::filesystem::path editedFile = ReplayTempFile("edited.replay");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // program reads it.
    std::ofstream(editedFile) << edited;
    ProcessResult changed = RunHousebreak("--headless --replay " + editedFile.string());
    EXPECT_EQ(changed.exitCode, 1) << changed.output;
    EXPECT_NE(changed.output.find(editedFile.string() + ": the replay no longer plays as recorded by version"),
              std::string::npos)
        << changed.output;
    EXPECT_NE(ClosingLine(changed.output)["hash"], closing["hash"]);

    // Cut short in the middle of the frames: refused before anything runs.
    std::filesystem::path truncated = ReplayTempFile("truncated.replay");
    // Cuts just after the last line break at or before the middle, so the remaining lines are
    // whole and the missing end is what gets reported. With 100 characters and line breaks at 45
    // and 58, the search from 50 finds 45 and the first 46 characters are kept.
    std::ofstream(truncated) << recording.text.substr(0, recording.text.rfind('\n', recording.text.size() / 2) + 1);
    ProcessResult cut = RunHousebreak("--headless --replay " + truncated.string());
    EXPECT_EQ(cut.exitCode, 2) << cut.output;
    EXPECT_NE(cut.output.find("there is no closing \"end\" line"), std::string::npos) << cut.output;
    // A run that got to its end would have printed its closing line with a hash.
    EXPECT_EQ(cut.output.find("\"hash\""), std::string::npos) << cut.output;

    for (const auto& file : {recording.file, editedFile, truncated}) std::filesystem::remove(file);
}

constexpr const char* kHandWritten =
    "housebreak-replay 1\n"
    "version 0.2\n"
    "scene \"Wall\"\n"
    "seed 3\n"
    "frame 0.5\n"
    "0 axis \"Vertical\" 1   # input-script lines, as a person writes them\n"
    "frame 0.25\n"
    "\n"
    "0.5 press Fire1\n"
    "0.5 key E\n"
    "end 2 00000000000000ff\n";

// Changes the first occurrence only. Text without `from` comes back as it was, so a damaged case
// that missed its target would parse and fail its test.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(ReplayTest, AHandWrittenReplayReadsWithItsInputScriptLinesAndWritesBackTheSame) {
    std::string error;
    std::optional<Replay> replay = Replay::Parse(kHandWritten, "hand.replay", error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->scene, "Wall");
    EXPECT_EQ(replay->seed, 3u);
    // Both steps are exact in binary, so comparing them without a tolerance works.
    ASSERT_EQ(replay->steps, (std::vector<double>{0.5, 0.25}));
    ASSERT_EQ(replay->script.events.size(), 3u);
    EXPECT_EQ(replay->script.events[1].line, 9);

    // Names that need their quotes when written back.
    const std::string variants[] = {
        kHandWritten,
        Replace(kHandWritten, "version 0.2", "version \"0.2 nightly\""),
        Replace(kHandWritten, "scene \"Wall\"", "scene \"\x85Wall #2\""),
        Replace(kHandWritten, "0.5 key E", "0.5 click \"Level UI/Pause\""),
    };
    for (const std::string& text : variants) {
        SCOPED_TRACE(text);
        std::optional<Replay> read = Replay::Parse(text, "hand.replay", error);
        ASSERT_TRUE(read) << error;
        std::optional<Replay> again = Replay::Parse(read->Write(), "again.replay", error);
        ASSERT_TRUE(again) << error << "\n" << read->Write();
        // Compared with the first writing and not with the hand-written text, whose comment, blank
        // line and bare names need not come back. The scene named with a # would lose its end to a
        // comment if it were written without quotes.
        EXPECT_EQ(again->Write(), read->Write());
        EXPECT_EQ(again->version, read->version);
        EXPECT_EQ(again->scene, read->scene);
    }
}

// One way to spoil a replay, with the start of the error it must give.
struct DamagedReplay {
    const char* what;
    // A std::string, since the binary case holds zero bytes that would end a C string early.
    std::string text;
    const char* message;  // after "<file>:"
};

TEST(ReplayTest, DamagedTruncatedAndForeignFilesNameTheLineAndWhatIsWrong) {
    const std::string good = kHandWritten;
    const DamagedReplay cases[] = {
        {"empty", "", "1: the file is empty"},
        {"an input script", "0.2 axis Vertical 1\n", "1: not a replay: the first line must be \"housebreak-replay 1\""},
        {"binary", std::string("\x89PNG\r\n\0\0", 8), "1: not a replay: the file holds binary data"},
        {"a later format", Replace(good, "replay 1", "replay 7"), "1: replay format 7 is not one this game reads"},
        {"no version", Replace(good, "version 0.2\n", "\n"), "5: the header has no \"version\" line"},
        {"no scene", Replace(good, "scene \"Wall\"\n", "\n"), "5: the header names no scene or level"},
        {"scene and level", Replace(good, "seed 3\n", "level 2\n"), "5: the header names both a scene and a level"},
        {"a bad seed", Replace(good, "seed 3", "seed -3"), "4: expected a seed, got \"-3\""},
        {"a bad level", Replace(good, "scene \"Wall\"", "level x"), "3: expected a level number, got \"x\""},
        {"an unknown header", Replace(good, "seed 3", "colour blue"), "4: expected a header line or \"frame\", got \"colour\""},
        {"header after frames", Replace(good, "\n\n", "\nseed 4\n"), "8: \"seed\" belongs to the header"},
        {"a step of nan", Replace(good, "frame 0.25", "frame nan"), "7: expected: frame <seconds above 0"},
        {"a step of 0", Replace(good, "frame 0.25", "frame 0"), "7: expected: frame <seconds above 0"},
        {"a huge step", Replace(good, "frame 0.25", "frame 1e300"), "7: expected: frame <seconds above 0"},
        {"a bad event", Replace(good, "press Fire1", "press Fire9"), "9: unknown button \"Fire9\""},
        {"an event off its frame", Replace(good, "0.5 key E", "0.6 key E"), "10: the event at 0.6 s is not at the start of its frame"},
        {"events out of order", Replace(good, "0.5 key E", "0.4 key E"), "10: events must be in time order"},
        {"unterminated quote", Replace(good, "press Fire1", "press \"Fire1"), "9: unterminated quote"},
        // A bare name with a quote in it would be written back quoted and read as another name.
        {"a quote inside a scene name", Replace(good, "scene \"Wall\"", "scene \x85Wall\""), "3: a name may not hold a double quote"},
        {"a quote inside a path", Replace(good, "0.5 key E", "0.5 click Menu/\"Play\""), "10: a name may not hold a double quote"},
        {"truncated", good.substr(0, good.find("end")), "10: the replay is cut short"},
        {"frames miscounted", Replace(good, "end 2", "end 3"), "11: the closing line counts 3 frames, the replay holds 2"},
        {"a short hash", Replace(good, "00000000000000ff", "ff"), "11: expected: end <frames> <world hash, 16 hex digits>"},
        {"after the end", good + "frame 0.5\n", "12: nothing may follow the closing \"end\" line"},
    };
    for (const DamagedReplay& damaged : cases) {
        SCOPED_TRACE(damaged.what);
        std::string error;
        EXPECT_FALSE(Replay::Parse(damaged.text, "bad.replay", error));
        // Searching backwards from position 0 can match only there, so this asks whether the error
        // starts with the file, the line and the message.
        EXPECT_EQ(error.rfind(std::string("bad.replay:") + damaged.message, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(ReplayTest, TheCommandLineRefusesAReplayItCannotPlayWithOneLineAndExitCodeTwo) {
    std::filesystem::path foreign = ReplayTempFile("foreign.replay");
    std::ofstream(foreign) << "0.2 axis Vertical 1\n";
    // The foreign file is unreadable as a replay, yet where the options clash as well the message
    // has to be about the options.
    const std::pair<std::string, std::string> cases[] = {
        {"--headless --replay " + foreign.string(), foreign.string() + ":1: not a replay"},
        {"--headless --replay /nowhere/at/all.replay", "/nowhere/at/all.replay: file not found"},
        {"--replay " + foreign.string(), "--replay: a replay plays headless"},
        {"--headless --record x.replay", "--record: recording is for the window"},
        {"--headless --replay " + foreign.string() + " --scene Wall", "--scene excludes --replay"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(arguments);
        ProcessResult run = RunHousebreak(arguments);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
    }
    std::filesystem::remove(foreign);
}

}  // namespace
}  // namespace hb::test
