// What stands where the game writes or reads a file need not be a file: a pipe, a link out of the
// folder, a folder, a device, or a file far larger than any the game writes. Each is refused with
// the path and what it is, and nothing there is replaced or read without end.
#include "engine/files.h"
#include "engine/input/InputScript.h"
#include "engine/input/Replay.h"
#include "engine/log.h"
#include "tests/support/TestDataFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

namespace hb::test {
namespace {

namespace fs = std::filesystem;

// The two siblings let a link made in "inside" point into "outside", so a write that followed the
// link would show up there.
class HostileFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = FreshTestFolder("housebreak-hostile");
        fs::create_directories(folder / "inside");
        fs::create_directories(folder / "outside");
    }
    void TearDown() override { fs::remove_all(folder); }

    // The stream is a temporary, so the bytes are flushed and the file closed before the caller
    // looks at it.
    static void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
    // A failed read becomes text that no test writes, so it fails the comparison instead of
    // throwing on an empty optional.
    static std::string Read(const fs::path& file) { return Files::ReadAll(file).value_or("(unreadable)"); }

    fs::path folder;
};

TEST_F(HostileFilesTest, TheWriterReplacesOnlyARegularFileAndSaysWhatElseStandsThere) {
    fs::path outside = folder / "outside" / "precious.txt";
    Write(outside, "precious");
    struct Case {
        std::string name;
        std::string kind;
        std::function<void(const fs::path&)> make;
    };
    // The name doubles as the file name under "inside". The dangling link is a case of its own
    // because a writer that followed it would create "outside/none", which is checked after the
    // loop.
    std::vector<Case> cases{
        {"pipe", "a named pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"link", "a symbolic link", [&](const fs::path& at) { fs::create_symlink(outside, at); }},
        {"dangling", "a symbolic link", [&](const fs::path& at) { fs::create_symlink(folder / "outside" / "none", at); }},
        {"folder", "a folder", [](const fs::path& at) { fs::create_directories(at / "inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path target = folder / "inside" / c.name;
        c.make(target);
        // symlink_status does not follow links, so even the dangling one reports its own type, and
        // a regular file put in its place would change the answer.
        fs::file_type before = fs::symlink_status(target).type();
        std::string error;
        EXPECT_FALSE(Files::WriteAtomic(target, "replacement", Files::Access::Shared, error));
        EXPECT_EQ(error, target.string() + ": it is " + c.kind + ", not a regular file; nothing was written");
        EXPECT_EQ(fs::symlink_status(target).type(), before);
        // The check gives the same text as the failed write, so a caller can ask before it has
        // anything to write.
        EXPECT_EQ(Files::WriteTargetProblem(target), error);
    }
    EXPECT_EQ(Read(outside), "precious");
    EXPECT_FALSE(fs::exists(folder / "outside" / "none"));
    // Nothing but the targets themselves is left in the folder: no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "inside"), {}), 4);
    // A device is named without being opened for writing.
    EXPECT_EQ(Files::WriteTargetProblem("/dev/null"), "/dev/null: it is a character device, not a regular file; nothing was written");
    EXPECT_EQ(Files::WriteTargetProblem(""), "the file name is empty");
    // A regular file and a missing one are fine.
    Write(folder / "inside" / "plain", "old");
    // Without these successes a writer that refused everything would pass the test.
    EXPECT_TRUE(Files::WriteAtomic(folder / "inside" / "plain", "new"));
    EXPECT_EQ(Read(folder / "inside" / "plain"), "new");
    EXPECT_TRUE(Files::WriteAtomic(folder / "inside" / "fresh", "new"));
}

TEST_F(HostileFilesTest, AReaderNamesWhatIsNotAFileAndReadsNoMoreThanItsLimit) {
    fs::path pipe = folder / "pipe";
    // Opening a pipe for reading normally waits for a writer, and none comes here, so the reader
    // has to find out what it is before such an open or the test would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::path large = folder / "large";
    // The two sizes stand on either side of the limit of 2000: one byte more is refused, exactly
    // 2000 is read whole.
    Write(large, std::string(2001, 'x'));
    fs::path fits = folder / "fits";
    Write(fits, std::string(2000, 'x'));
    struct Case {
        fs::path file;
        std::string error;
    };
    // The zero device delivers bytes without end, so it has to be refused by its type rather than
    // by reaching an end of file.
    std::vector<Case> cases{
        {folder / "missing", (folder / "missing").string() + ": file not found"},
        {folder, folder.string() + ": cannot read it: it is a folder, not a file"},
        {pipe, pipe.string() + ": cannot read it: it is a named pipe, not a file"},
        {"/dev/zero", "/dev/zero: cannot read it: it is a character device, not a file"},
        {large, large.string() + ": the file is larger than the 2000 bytes it may hold"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Files::ReadAll(c.file, error, 2000).has_value()) << c.file;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    EXPECT_EQ(Files::ReadAll(fits, error, 2000).value_or("").size(), 2000u) << error;
    // One byte beyond the limit comes back, so a result of 101 bytes tells the caller that the
    // file holds more than 100.
    EXPECT_EQ(Files::ReadAtMost(large, 100).value_or("").size(), 101u);
}

TEST_F(HostileFilesTest, InputScriptsAndReplaysLargerThanTheirLimitAreRefusedBeforeParsing) {
    fs::path script = folder / "long.txt";
    // The line is valid and 20 bytes long, so the text ends at 209716 lines or 4194320 bytes, 16
    // over the limit. Since a parser would accept each line, the refusal can come from the size
    // alone.
    std::string line = "0 axis \"Vertical\" 1\n";
    std::string text;
    while (text.size() <= InputScript::kMaxBytes) text += line;
    Write(script, text);
    std::string error;
    EXPECT_FALSE(InputScript::Load(script, error));
    EXPECT_EQ(error, script.string() + ": the file is larger than the 4194304 bytes it may hold");
    EXPECT_FALSE(Replay::Load(folder, error));
    EXPECT_EQ(error, folder.string() + ": cannot read it: it is a folder, not a file");
}

TEST(ReplayHeaderTest, AReplayWithoutFramesStillNeedsItsWholeHeader) {
    struct Case {
        std::string text;
        std::string error;
    };
    // With zero frames this line follows the header directly, so a header error is reported at its
    // line number: 2, 3 and 5 in the cases below.
    const std::string end = "end 0 0123456789abcdef\n";
    std::vector<Case> cases{
        {"housebreak-replay 1\n" + end, "r.replay:2: the header has no \"version\" line"},
        {"housebreak-replay 1\nversion \"0.2\"\n" + end, "r.replay:3: the header names no scene or level"},
        {"housebreak-replay 1\nversion \"0.2\"\nscene \"A\"\nlevel 2\n" + end, "r.replay:5: the header names both a scene and a level"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Replay::Parse(c.text, "r.replay", error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // The same end line with a version and just a scene parses, which shows that the errors above
    // come from the header.
    EXPECT_TRUE(Replay::Parse("housebreak-replay 1\nversion \"0.2\"\nscene \"A\"\n" + end, "r.replay", error)) << error;
}

// A window that stalled (a debugger, a suspended laptop) plays the longest step a replay holds,
// so that what it records plays back.
TEST(ReplayStepTest, TheWindowPlaysAndRecordsOnlyStepsAReplayCanHold) {
    EXPECT_EQ(Replay::ClampedStep(15.0), Replay::kMaxStep);
    EXPECT_EQ(Replay::ClampedStep(0.0), Replay::kMinStep);
    EXPECT_EQ(Replay::ClampedStep(0.016), 0.016);
    Replay replay;
    replay.version = "0.2";
    replay.scene = "A";
    // The steps become the maximum, the minimum and the maximum again, three in all, which is the
    // count given to endFrames.
    for (double stalled : {15.0, 0.0, 1e9}) replay.steps.push_back(Replay::ClampedStep(stalled));
    replay.endFrames = 3;
    replay.endHash = "0123456789abcdef";
    std::string error;
    std::optional<Replay> read = Replay::Parse(replay.Write(), "stalled.replay", error);
    ASSERT_TRUE(read) << error;
    // The doubles are compared exactly, so the written text must carry enough digits to give back
    // the same step.
    EXPECT_EQ(read->steps, replay.steps);
}

}  // namespace
}  // namespace hb::test
