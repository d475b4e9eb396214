/*
 * Exercises atomic writing, whole-file reading and the data folder setting against real
 * directories under the system's temporary folder. The fixture gives each test a folder of its
 * own, cleared before the test and deleted after it. Tests write through Files::WriteAtomic, then
 * compare its returned flag with what is left on disk, capturing the log where a failure is
 * expected. The data folder test needs no fixture, because it only changes the process environment
 * and a process-wide path, and has to put both back.
 */
#include "engine/files.h"
#include "engine/log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace hb::test {
namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart, and the test name
        // does the same for tests within one process.
        folder = std::filesystem::temp_directory_path() /
                 ("housebreak-files-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        if (!std::filesystem::exists(folder)) return;
        // Owner rights go back first, because a test may have left the folder read-only and
        // remove_all could not delete its contents then.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(folder);
    }
    size_t Entries() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
    }

    std::filesystem::path folder;
};

TEST_F(FilesTest, AtomicWriteCreatesFoldersReplacesWholeAndLeavesNoTemporaryFiles) {
    std::filesystem::path file = folder / "deep" / "save.dat";
    ASSERT_TRUE(Files::WriteAtomic(file, "first version, quite long"));
    ASSERT_TRUE(Files::WriteAtomic(file, "second"));
    // The second text is shorter than the first, so an overwrite in place without truncation would
    // leave a visible tail.
    EXPECT_EQ(Files::ReadAll(file).value(), "second");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "deep"), {}), 1);
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFileAndSaysSo) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    std::filesystem::path file = folder / "save.dat";
    ASSERT_TRUE(Files::WriteAtomic(file, "precious"));
    // Without write permission no entry can be created or renamed in the folder, while the old
    // file can still be opened and read.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    CapturingLogSink log;
    EXPECT_FALSE(Files::WriteAtomic(file, "replacement"));
    EXPECT_EQ(Files::ReadAll(file).value(), "precious");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find(file.string()), std::string::npos);
}

TEST_F(FilesTest, WriteOverAFolderFailsWithoutLeftovers) {
    std::filesystem::create_directories(folder / "taken" / "inside");
    CapturingLogSink log;
    EXPECT_FALSE(Files::WriteAtomic(folder / "taken", "data"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken"));
    // The iterator does not descend, so the one entry is "taken" itself; a leftover temporary file
    // beside it would make two.
    EXPECT_EQ(Entries(), 1u);
    EXPECT_FALSE(Files::Exists(folder / "taken"));
    EXPECT_FALSE(Files::ReadAll(folder / "missing").has_value());
}

TEST(DataFolderTest, FollowsXdgDataHomeUnlessOverridden) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the setenv call below may invalidate the string that getenv
    // returned.
    std::string restore = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(Files::DefaultPersistentDataPath(), std::filesystem::path("/tmp/xdg-test/housebreak"));
    Files::SetPersistentDataPath("/tmp/elsewhere");
    EXPECT_EQ(Files::PersistentDataPath(), std::filesystem::path("/tmp/elsewhere"));
    Files::SetPersistentDataPath({});
    if (saved) ::setenv("XDG_DATA_HOME", restore.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace hb::test
