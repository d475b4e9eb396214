// The housebreak program given places to write that are not files, values that would pass
// silently, and a data folder where no save can be written: each is refused up front or reported
// as the failure it is.
#include "tests/support/HousebreakProcess.h"
#include "tests/support/TestDataFolder.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace hb::test {
namespace {

namespace fs = std::filesystem;

// Gives the housebreak program awkward paths and values and checks its exit code, its message and
// what is left on disk. SetUp builds a fresh folder with one of each kind of target: a folder, a
// regular file, a symbolic link to that file and a named pipe; At turns their names into the paths
// used in arguments and expected messages. The tests cover output targets and option values, input
// paths, the save file, and the commands that must not write a save. Checking the disk afterwards
// matters as much as the message, because a refusal must also leave the target untouched.
class HostileFilesCasesTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = FreshTestFolder("hb-hostile-cases");
        fs::create_directories(folder_ / "folder");
        std::ofstream(folder_ / "precious") << "precious";
        // The link leads to a file with known content, so a write that followed it would show up
        // as a changed "precious".
        fs::create_symlink(folder_ / "precious", folder_ / "link");
        ::mkfifo((folder_ / "pipe").c_str(), 0600);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string At(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

// Starts with a space so that it can be appended to other arguments or stand in front of them.
std::string NavigationAssets() { return " --assets " + Fixture("navigation").string(); }

TEST_F(HostileFilesCasesTest, TargetsThatAreNotFilesAndValuesThatWouldPassSilentlyAreBadArguments) {
    struct Case {
        std::string arguments;
        std::string message;
    };
    // Builds the whole refusal, for instance "--heat: <folder>/folder: it is a folder, not a
    // regular file; nothing was written", so a case fails if the option, the path or the kind is
    // wrong.
    auto refused = [&](const std::string& option, const std::string& name, const std::string& kind) {
        return option + ": " + At(name) + ": it is " + kind + ", not a regular file; nothing was written";
    };
    // The arguments are written for a shell: '' passes an empty value, and printf produces a real
    // escape byte. The two seeds lie just outside an unsigned 64-bit number, one below 0 and one
    // at 2^64, where a careless conversion would wrap or clamp instead of failing.
    std::vector<Case> cases{
        {NavigationAssets() + " map --scene Wall -o " + At("pipe"), refused("--output", "pipe", "a named pipe")},
        {NavigationAssets() + " map --scene Wall -o " + At("link"), refused("--output", "link", "a symbolic link")},
        {NavigationAssets() + " map --scene Wall --heat " + At("folder"), refused("--heat", "folder", "a folder")},
        {NavigationAssets() + " map --scene Wall -o ''", "--output: the file name is empty"},
        {NavigationAssets() + " --scene Wall --screenshot " + At("link"), refused("--screenshot", "link", "a symbolic link")},
        {NavigationAssets() + " --scene Wall --record " + At("pipe"), refused("--record", "pipe", "a named pipe")},
        {NavigationAssets() + " --headless --scene Wall --seed -1",
         "--seed: expected a whole number from 0 to 18446744073709551615, got \"-1\""},
        {NavigationAssets() + " --headless --scene Wall --seed 18446744073709551616",
         "--seed: expected a whole number from 0 to 18446744073709551615, got \"18446744073709551616\""},
        {NavigationAssets() + " --headless --scene Wall --data-dir ''", "--data-dir: expected a folder, got \"\""},
        {NavigationAssets() + " --scene Wall --width 16384 --height 16384 --screenshot " + At("big.png"),
         "--width: Value 16384 not in range 64 to 8192"},
        // Control characters of a value are shown, not played to the terminal.
        {"--platform \"$(printf '\\033[31mred')\"", "--platform: expected desktop or phone, got \"\\x1b[31mred\""},
    };
    for (const Case& c : cases) {
        ProcessResult run = RunHousebreak(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
        // The expected text holds a backslash, "x1b" and so on as plain characters; the raw escape
        // byte itself must not appear anywhere in the output.
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << c.arguments;
    }
    // symlink_status looks at the entry itself, so this fails if the pipe was replaced by a
    // regular file.
    EXPECT_EQ(fs::symlink_status(folder_ / "pipe").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(folder_ / "link"));
    EXPECT_FALSE(fs::exists(folder_ / "big.png"));
    // The largest seed, 2^64 - 1, has to be accepted, which pins the limit from the inside as
    // well.
    ProcessResult largest = RunHousebreak(NavigationAssets() + " --headless --seconds 0.05 --scene Wall --seed 18446744073709551615");
    EXPECT_EQ(largest.exitCode, 0) << largest.output;
}

TEST_F(HostileFilesCasesTest, WhatIsNotAFileIsNamedForWhatItIsNotAsMissing) {
    struct Case {
        std::string arguments;
        int exitCode;
        std::string message;
    };
    // Reading /dev/zero never reaches an end, and opening a pipe for reading normally waits for a
    // writer, so the kind has to be checked before the content is read or the run would hang. A
    // bad scene path exits with 1, a bad input script or replay with 2.
    std::vector<Case> cases{
        {"--seconds 0.05 --scene " + At("folder"), 1, At("folder") + ": /: it is a folder, not a file"},
        {"--seconds 0.05 --scene /dev/zero", 1, "/dev/zero: /: it is a character device, not a file"},
        {"--seconds 0.05 --scene Wall --input /dev/zero", 2, "/dev/zero: cannot read it: it is a character device, not a file"},
        {"--seconds 0.05 --scene Wall --input " + At("pipe"), 2, At("pipe") + ": cannot read it: it is a named pipe, not a file"},
        {"--replay " + At("folder"), 2, At("folder") + ": cannot read it: it is a folder, not a file"},
    };
    for (const Case& c : cases) {
        ProcessResult run = RunHousebreak("--headless" + NavigationAssets() + " " + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
        EXPECT_EQ(run.output.find("file not found"), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

// Where the save cannot be written the player is told once on the HUD, the closing line says so
// and the run fails: progress is never lost with only a log line.
TEST_F(HostileFilesCasesTest, ASaveThatCannotBeWrittenIsToldOnceCarriedInTheClosingLineAndFailsTheRun) {
    // A folder already holds the save file's own name, so no file can be written there.
    fs::create_directories(folder_ / "save-is-folder" / "StealthGameData.sav");
    // Here the data folder's path is itself a regular file, so creating the folder fails with the
    // system's "Not a directory".
    std::ofstream(folder_ / "data-is-file") << "not a folder";
    fs::create_directories(folder_ / "save-is-link");
    fs::create_symlink(folder_ / "precious", folder_ / "save-is-link" / "StealthGameData.sav");
    struct Case {
        std::string dataFolder;
        std::string error;
        std::string told;
    };
    // The closing line carries the full path and cause, while the player's text gives the cause
    // alone.
    std::vector<Case> cases{
        {At("save-is-folder"), At("save-is-folder") + "/StealthGameData.sav: not saved: the save file is a folder",
         "Progress could not be saved: the save file is a folder"},
        {At("data-is-file"), At("data-is-file") + "/StealthGameData.sav: cannot create folder " + At("data-is-file") +
                                 ": Not a directory",
         "Progress could not be saved: Not a directory"},
    };
    for (const Case& c : cases) {
        ProcessResult run = RunHousebreak("--headless --level 0 --seconds 1 --data-dir " + c.dataFolder);
        EXPECT_EQ(run.exitCode, 1) << c.dataFolder << "\n" << run.output;
        nlohmann::json summary = ClosingLine(run.output);
        // Compares the whole object, so a missing or additional key fails too.
        EXPECT_EQ(summary["save"], (nlohmann::json{{"ok", false}, {"error", c.error}})) << run.output;
        // The array must hold this one message and nothing else.
        EXPECT_EQ(summary["hud"]["notifications"]["main"], nlohmann::json::array({c.told})) << run.output;
        size_t first = run.output.find("Notification: " + c.told);
        EXPECT_NE(first, std::string::npos) << run.output;
        // Searches again from just past the first match, so a second notification anywhere later
        // in the output fails the test.
        EXPECT_EQ(run.output.find("Notification: " + c.told, first + 1), std::string::npos) << "told once\n" << run.output;
    }
    // A save that is a link is neither followed nor replaced: the file it leads to stays as it was.
    ProcessResult linked = RunHousebreak("--headless --level 0 --seconds 1 --data-dir " + At("save-is-link"));
    // The exit code is not checked for this run, only the message, the link and the file behind
    // it.
    EXPECT_NE(linked.output.find(At("save-is-link") + "/StealthGameData.sav: it is a symbolic link, not a save file"),
              std::string::npos)
        << linked.output;
    EXPECT_TRUE(fs::is_symlink(folder_ / "save-is-link" / "StealthGameData.sav"));
    std::string kept;
    std::getline(std::ifstream(folder_ / "precious"), kept);
    EXPECT_EQ(kept, "precious");
    // A save that works says so.
    ProcessResult saved = RunHousebreak("--headless --level 0 --seconds 1 --data-dir " + At("fresh"));
    // Nothing has created "fresh" before this run, so a data folder that does not exist yet must
    // be no obstacle to saving.
    EXPECT_EQ(saved.exitCode, 0) << saved.output;
    EXPECT_EQ(ClosingLine(saved.output)["save"], (nlohmann::json{{"ok", true}}));
}

// `check` and `map` look at the game; they leave the player's data folder as they found it.
TEST_F(HostileFilesCasesTest, CheckAndMapWriteNoSaveOrSettings) {
    // No --data-dir is passed below, so the program falls back to its default place; this
    // variable, inherited by the program, moves that place into the test folder, away from the
    // real user's data.
    fs::path data = folder_ / "xdg";
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    ProcessResult check = RunHousebreak("check --scene House01Scene");
    ProcessResult map = RunHousebreak("map --level 1 -o " + At("level1.png"));
    // Shows that map really did its work, so the missing save and settings below are not just the
    // result of a run that failed early.
    EXPECT_EQ(map.exitCode, 0) << map.output;
    EXPECT_TRUE(fs::exists(folder_ / "level1.png"));
    EXPECT_FALSE(fs::exists(data / "housebreak" / "StealthGameData.sav")) << check.output << map.output;
    EXPECT_FALSE(fs::exists(data / "housebreak" / "AdsSettings.json")) << check.output << map.output;
}

}  // namespace
}  // namespace hb::test
