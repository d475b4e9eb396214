// What an interrupted atomic write leaves behind, and who may read what the game writes.
#include "engine/files.h"
#include "engine/log.h"
#include "engine/log/CapturingLogSink.h"
#include "flow/GameData.h"
#include "flow/SaveLoadManager.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace hb::test {
namespace {

// Gives each test an empty folder of its own. The process id and the test name in its path keep
// test processes running side by side from deleting each other's files.
class AtomicWriteLeftoversTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("hb-leftovers-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can be reused, so an earlier run that never reached TearDown may have left
        // files under this name.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The temporary stream closes at the end of the statement, so the file is left with no open
    // handle or lock on it.
    void Touch(const std::string& name) const { std::ofstream(folder / name) << "partial"; }
    bool Has(const std::string& name) const { return std::filesystem::exists(folder / name); }
    static unsigned Mode(const std::filesystem::path& file) {
        // Zeroed first, so a failed stat yields mode 0, which matches none of the expected modes.
        struct stat info {};
        ::stat(file.c_str(), &info);
        return info.st_mode & 0777u;
    }

    std::filesystem::path folder;
};

TEST_F(AtomicWriteLeftoversTest, StaleTemporaryFilesGoWhenTheFolderIsNextWrittenAndTheLogSaysSo) {
    Touch("StealthGameData.sav.tmp-a1B2c3");
    Touch("StealthGameData.sav.tmp-ZZZZZZ");
    // Belongs to a different target than the save written below, since the clean-up covers the
    // whole folder.
    Touch("other.navmesh.tmp-000000");
    // Not ours: a different suffix length, a name that is only the mark, the player's own file.
    Touch("notes.tmp-abc");
    Touch(".tmp-abcdef");
    Touch("StealthGameData.sav.bak");
    // One that a writer still holds is in use, not stale.
    Touch("busy.png.tmp-qwerty");
    int held = ::open((folder / "busy.png.tmp-qwerty").c_str(), O_RDONLY);
    // A flock belongs to the open file description, so it also conflicts with a second open inside
    // this same process. It has to stay held until WriteAtomic has returned.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    CapturingLogSink log;
    ASSERT_TRUE(Files::WriteAtomic(folder / "StealthGameData.sav", "new save"));
    ::close(held);

    for (const char* gone : {"StealthGameData.sav.tmp-a1B2c3", "StealthGameData.sav.tmp-ZZZZZZ", "other.navmesh.tmp-000000"}) {
        EXPECT_FALSE(Has(gone)) << gone;
        EXPECT_TRUE(log.ContainsInfo("Removed " + (folder / gone).string() + ", left behind by an interrupted write"))
            << gone;
    }
    for (const char* kept : {"notes.tmp-abc", ".tmp-abcdef", "StealthGameData.sav.bak", "busy.png.tmp-qwerty"})
        EXPECT_TRUE(Has(kept)) << kept;
    EXPECT_EQ(Files::ReadAll(folder / "StealthGameData.sav").value(), "new save");
}

TEST_F(AtomicWriteLeftoversTest, WrittenFilesFollowTheUmaskAndTheSaveStaysPrivate) {
    // The umask applies to the whole process, so it is set to a known value here and put back
    // afterwards. With 022 an ordinary file gets 0666 & ~022 = 0644.
    mode_t mask = ::umask(022);
    ASSERT_TRUE(Files::WriteAtomic(folder / "map.png", "picture"));
    ASSERT_TRUE(Files::WriteAtomic(folder / "private.dat", "secret", Files::Access::OwnerOnly));
    std::filesystem::path previous = Files::PersistentDataPath();
    // SaveDate takes no path, so the persistent data folder is pointed at the test's own folder
    // while it runs.
    Files::SetPersistentDataPath(folder);
    EXPECT_TRUE(SaveLoadManager::SaveDate(GameData()));
    Files::SetPersistentDataPath(previous);
    ::umask(mask);

    EXPECT_EQ(Mode(folder / "map.png"), 0644u);
    EXPECT_EQ(Mode(folder / "private.dat"), 0600u);
    // The umask alone would have allowed 0644, so 0600 shows that the save asks for owner-only
    // access itself.
    EXPECT_EQ(Mode(folder / std::string(SaveLoadManager::fileName)), 0600u);
}

}  // namespace
}  // namespace hb::test
