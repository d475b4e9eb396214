// The save record's own behaviour and the save-info command.
#include "flow/GameData.h"
#include "flow/NrbfReader.h"
#include "flow/SaveInfoCommand.h"
#include "tests/flow/SaveCases.h"
#include "tests/flow/SaveTestFiles.h"
#include "tests/support/HousebreakProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace hb::test {
namespace {

namespace fs = std::filesystem;

// Both conversions are implicit, and the three values are exact in binary, so plain equality is
// enough. The text must give 0.1f as 0.1, without the extra digits of its stored value.
TEST(SerializableVector3, ConvertsToAndFromVectorsAndPrintsItsComponents) {
    SerializableVector3 stored = Vec3(1.5f, -2.0f, 0.25f);
    Vec3 back = stored;
    EXPECT_EQ(back, Vec3(1.5f, -2.0f, 0.25f));
    EXPECT_EQ(GameData().lastArcadePosition.ToString(), "[-219.1, 3.96, 64.26]");
    EXPECT_EQ(SerializableVector3(1, 0.1f, -3).ToString(), "[1, 0.1, -3]");
}

// Calls the save-info command inside the test process, with streams in place of the console. The
// process id in the file names keeps test processes that run at the same time apart.
class SaveInfoTest : public testing::Test {
protected:
    void SetUp() override {
        file_ = fs::temp_directory_path() / ("hb-save-info-" + std::to_string(::getpid()) + ".sav");
        pipe_ = fs::temp_directory_path() / ("hb-save-info-" + std::to_string(::getpid()) + ".fifo");
        // mkfifo fails on a path that exists, so one left by an earlier process with the same id
        // has to go first.
        fs::remove(pipe_);
        ::mkfifo(pipe_.c_str(), 0600);
    }
    void TearDown() override {
        fs::remove(file_);
        fs::remove(pipe_);
    }

    // Takes its arguments by value because the command wants mutable char pointers: they point
    // into these copies, which live until the call returns. Both streams are emptied first, so a
    // test sees the output of its latest call alone.
    int Run(std::vector<std::string> arguments) {
        std::vector<char*> pointers;
        for (std::string& argument : arguments) pointers.push_back(argument.data());
        out_.str("");
        err_.str("");
        return SaveInfoCommand::Run(pointers, out_, err_);
    }

    fs::path file_;
    fs::path pipe_;  // nobody ever writes to it
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(SaveInfoTest, PrintsTheRecordOrWhyItCannotBeRead) {
    GameData data = SaveCaseData("nulls");
    std::string bytes = Written(data);
    WriteBytes(file_, bytes);
    EXPECT_EQ(Run({file_.string()}), 0);
    EXPECT_EQ(nlohmann::json::parse(out_.str()), data.ToJson());
    EXPECT_EQ(err_.str(), "");

    // The byte reported is where the name begins, not where the file ends: a 17-byte header, a
    // record type, a 4-byte id and one length byte make 23. The cut at 40 leaves 17 bytes of the
    // name.
    WriteBytes(file_, bytes.substr(0, 40));
    EXPECT_EQ(Run({file_.string()}), 1);
    EXPECT_EQ(err_.str(), file_.string() + ": at byte 23: the file ends inside the library name\n");
    EXPECT_EQ(out_.str(), "");

    // Exit code 2 stands for a wrong number of arguments, 1 for a file that cannot be read.
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"a", "b"}), 2);
}

TEST_F(SaveInfoTest, SaysWhyAFileCannotBeReadBeforeReadingMoreThanASaveHolds) {
    struct Case {
        std::string name;
        std::string file;
        std::string bytes;  // written to the file unless empty
        std::string error;
    };
    std::string missing = file_.string() + ".missing";
    std::string folder = fs::temp_directory_path().string();
    // The oversized file is one byte past the limit. Its error names the size at byte 0 and not
    // the zeros it holds, so the size is judged before the content.
    std::vector<Case> cases{
        {"missing", missing, "", missing + ": cannot be read: there is no such file\n"},
        {"a folder", folder, "", folder + ": cannot be read: it is a folder\n"},
        {"empty", file_.string(), "", file_.string() + ": at byte 0: the file is empty\n"},
        {"too large", file_.string(), std::string(NrbfReader::kMaxFileBytes + 1, '\0'),
         file_.string() + ": at byte 0: the file is larger than a save file may be (1048576 bytes)\n"},
        // Only a regular file is read: a device may never end, a pipe waits for a writer for ever.
        {"a device", "/dev/zero", "", "/dev/zero: cannot be read: it is a character device, not a regular file\n"},
        {"a named pipe", pipe_.string(), "", pipe_.string() + ": cannot be read: it is a named pipe, not a regular file\n"},
    };
    for (const Case& c : cases) {
        fs::remove(file_);
        // The path decides whether anything is written, so the folder, the device and the pipe are
        // left untouched. The removal above keeps one case's bytes from reaching the next.
        if (c.file == file_.string()) WriteBytes(file_, c.bytes);
        EXPECT_EQ(Run({c.file}), 1) << c.name;
        EXPECT_EQ(err_.str(), c.error) << c.name;
        EXPECT_EQ(out_.str(), "") << c.name;
    }
}

// Goes through the real program, to show that the command is wired in with the same exit codes.
// The whole output is parsed as JSON, so any other text printed with the record would fail the
// test.
TEST_F(SaveInfoTest, IsACommandOfTheGameListedInItsHelp) {
    WriteBytes(file_, Written(GameData()));
    ProcessResult run = RunHousebreak("save-info '" + file_.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(nlohmann::json::parse(run.output), GameData().ToJson());

    ProcessResult help = RunHousebreak("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("save-info"), std::string::npos) << help.output;
    EXPECT_EQ(RunHousebreak("save-info").exitCode, 2);
    EXPECT_EQ(RunHousebreak("save-info a b").exitCode, 2);
}

}  // namespace
}  // namespace hb::test
