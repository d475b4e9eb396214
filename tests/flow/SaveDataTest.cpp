// The save record's own behaviour and the save-info command.
#include "flow/GameData.h"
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
#include <unistd.h>

namespace hb::test {
namespace {

namespace fs = std::filesystem;

TEST(SerializableVector3, ConvertsToAndFromVectorsAndPrintsItsComponents) {
    // These numbers are exact in binary, so the comparison after both conversions needs no
    // tolerance.
    SerializableVector3 stored = Vec3(1.5f, -2.0f, 0.25f);
    Vec3 back = stored;
    EXPECT_EQ(back, Vec3(1.5f, -2.0f, 0.25f));
    EXPECT_EQ(GameData().lastArcadePosition.ToString(), "[-219.1, 3.96, 64.26]");
    // Components print in short form: whole numbers without a decimal point, and 0.1f as 0.1.
    EXPECT_EQ(SerializableVector3(1, 0.1f, -3).ToString(), "[1, 0.1, -3]");
}

class SaveInfoTest : public testing::Test {
protected:
    void SetUp() override {
        file_ = fs::temp_directory_path() / ("hb-save-info-" + std::to_string(::getpid()) + ".sav");
    }
    void TearDown() override { fs::remove(file_); }

    // The pointers refer into the argument strings, which this function owns until the command
    // returns. Clearing both streams first lets each check see the output of one run only.
    int Run(std::vector<std::string> arguments) {
        std::vector<char*> pointers;
        for (std::string& argument : arguments) pointers.push_back(argument.data());
        out_.str("");
        err_.str("");
        return SaveInfoCommand::Run(pointers, out_, err_);
    }

    fs::path file_;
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

    // The header takes 17 bytes, then come the library's type byte, its four-byte id and a
    // one-byte length. The name thus starts at 17 + 6 = 23, the offset reported although the cut
    // is at 40.
    WriteBytes(file_, bytes.substr(0, 40));
    EXPECT_EQ(Run({file_.string()}), 1);
    EXPECT_EQ(err_.str(), file_.string() + ": at byte 23: the file ends inside the library name\n");
    EXPECT_EQ(out_.str(), "");

    EXPECT_EQ(Run({(file_.string() + ".missing")}), 1);
    EXPECT_EQ(err_.str(), file_.string() + ".missing: cannot be read\n");
    // Exit code 2 stands for a wrong number of arguments, 1 for a file that can't be read.
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"a", "b"}), 2);
}

TEST_F(SaveInfoTest, IsACommandOfTheGame) {
    WriteBytes(file_, Written(GameData()));
    // Runs the real program, which shows that the command is registered and prints nothing but the
    // JSON.
    ProcessResult run = RunHousebreak("save-info '" + file_.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(nlohmann::json::parse(run.output), GameData().ToJson());
}

}  // namespace
}  // namespace hb::test
