// The save data holder in a running game: start-up, scene changes, saving and loading, and what
// happens to missing, damaged and unwritable files.
#include "engine/files/Files.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/time/Runtime.h"
#include "flow/DataHandler.h"
#include "flow/SaveLoadManager.h"
#include "tests/flow/SaveTestFiles.h"
#include "tests/support/TestDataFolder.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace hb::test {
namespace {

namespace fs = std::filesystem;

// Lists the unlocked flags in level order, so a test can compare the whole table in one
// expectation.
std::vector<bool> Unlocked(const GameData& data) {
    std::vector<bool> flags;
    for (const auto& level : data.levels) flags.push_back(level->unlocked);
    return flags;
}

class DataHandlerTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = UseFreshDataFolder("hb-save");
        Log::SetConsoleEnabled(false);
    }
    // The runtime goes first, while the data folder it was started on is still there.
    void TearDown() override {
        runtime_.reset();
        ReleaseDataFolder(folder_);
    }

    // Loads the Boot scene, whose handler reads or creates the save during the load, so a test
    // must put its files in the folder before calling this. EXPECT is used because the ASSERT
    // macros of GoogleTest work only in functions that return void.
    DataHandler& Start() {
        Runtime::Options options;
        options.assetsRoot = Fixture("save");
        runtime_ = std::make_unique<Runtime>(options);
        EXPECT_TRUE(runtime_->LoadSceneNow("Boot"));
        EXPECT_NE(DataHandler::Instance(), nullptr);
        return *DataHandler::Instance();
    }

    fs::path SaveFile() const { return folder_ / "StealthGameData.sav"; }
    // Sorted because a directory iterator gives its entries in no particular order.
    std::vector<fs::path> FolderContents() const {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
    // Declared before runtime_, so members being destroyed in reverse order, the sink outlives the
    // runtime that logs to it.
    CapturingLogSink log_;
    std::unique_ptr<Runtime> runtime_;
};

TEST_F(DataHandlerTest, FirstLaunchWritesTheDefaultFileAndHoldsWhatItRead) {
    DataHandler& handler = Start();
    EXPECT_EQ(SaveLoadManager::FilePath(), fs::path(folder_.string() + "/StealthGameData.sav"));
    EXPECT_TRUE(log_.ContainsInfo(folder_.string() + "File created"));
    // The default file is written before anything is read, so a first launch must not report a
    // missing file.
    EXPECT_FALSE(log_.ContainsError("No Data File Saved"));
    EXPECT_EQ(ReadBytes(SaveFile()), Written(GameData()));
    EXPECT_EQ(Unlocked(*handler.data), (std::vector<bool>{true, false, false, false, false, false}));
    for (const auto& level : handler.data->levels) EXPECT_FALSE(level->cleared);
    EXPECT_EQ(handler.selectedLevelIndex, 0);
}

TEST_F(DataHandlerTest, AnExistingFileIsReadAndNotReplaced) {
    GameData progress;
    // Unlocks levels 0 to 3. Level 0 is unlocked in a default record too, so levels 1 to 3 are
    // what tell this file from a default one.
    for (int i = 0; i < 4; ++i) progress.levels[i]->unlocked = true;
    WriteBytes(SaveFile(), Written(progress));

    DataHandler& handler = Start();
    EXPECT_EQ(ReadBytes(SaveFile()), Written(progress));
    EXPECT_EQ(log_.Count(folder_.string() + "File created"), 0);
    EXPECT_EQ(Unlocked(*handler.data), (std::vector<bool>{true, true, true, true, false, false}));
}

TEST_F(DataHandlerTest, AHandlerInALaterSceneDestroysItselfAndTheFirstStays) {
    DataHandler& first = Start();
    first.selectedLevelIndex = 2;
    // Holding the record keeps it alive, so the equal pointer below means the same object and not
    // a new one at a reused address.
    std::shared_ptr<GameData> record = first.data;

    ASSERT_TRUE(runtime_->LoadSceneNow("Menu"));
    // The Menu scene's own handler is gone after this frame, and the search then finds one
    // handler. That the object "Menu" exists shows the scene itself did load.
    runtime_->FixedRateFrame();
    EXPECT_EQ(DataHandler::Instance(), &first);
    EXPECT_EQ(runtime_->scene().FindObjectsOfType<DataHandler>(), std::vector<DataHandler*>{&first});
    EXPECT_NE(runtime_->scene().Find("Menu"), nullptr);
    EXPECT_EQ(first.data, record);
    EXPECT_EQ(first.selectedLevelIndex, 2);
}

TEST_F(DataHandlerTest, SaveThenLoadHoldsNewObjectsWithTheSavedValues) {
    DataHandler& handler = Start();
    // Both old objects are held here so that the reloaded ones cannot land on their addresses,
    // which would make the inequality checks below meaningless.
    std::shared_ptr<GameData> before = handler.data;
    std::shared_ptr<LevelData> level = handler.data->levels[1];
    level->unlocked = true;
    handler.data->gameInit = true;

    ASSERT_TRUE(handler.Save());
    handler.Load();
    EXPECT_NE(handler.data, before);
    EXPECT_NE(handler.data->levels[1], level);
    EXPECT_TRUE(handler.data->levels[1]->unlocked);
    EXPECT_TRUE(handler.data->gameInit);
    EXPECT_TRUE(handler.data->SameValues(*before));
}

TEST_F(DataHandlerTest, LoadingWithNoFileLogsAndKeepsTheRecord) {
    DataHandler& handler = Start();
    std::shared_ptr<GameData> record = handler.data;
    // The file goes while the game is running, so this tests Load alone and not the start-up path,
    // which would create a new file.
    fs::remove(SaveFile());

    handler.Load();
    EXPECT_TRUE(log_.ContainsError("No Data File Saved"));
    EXPECT_EQ(handler.data, record);
}

TEST_F(DataHandlerTest, ADamagedFileIsReportedLeftAloneAndKeptBeforeTheNextSave) {
    // Keeps the first 300 bytes, which end in the middle of a member name; the error expected
    // below therefore points at byte 300.
    std::string damaged = Written(GameData()).substr(0, 300);
    WriteBytes(SaveFile(), damaged);
    // The first name for a kept file is already taken, so the damaged save has to go to
    // ".damaged.2" and this one must keep its contents.
    WriteBytes(folder_ / "StealthGameData.sav.damaged", "an earlier one");

    DataHandler& handler = Start();
    EXPECT_TRUE(log_.ContainsError(SaveFile().string() + ": at byte 300: the file ends inside a member name"));
    EXPECT_TRUE(handler.data->SameValues(GameData()));
    EXPECT_EQ(ReadBytes(SaveFile()), damaged);

    // A value that differs from the default record, so the file checked below can only match if
    // this record was written.
    handler.data->gameInit = true;
    ASSERT_TRUE(handler.Save());
    fs::path kept = folder_ / "StealthGameData.sav.damaged.2";
    EXPECT_TRUE(log_.ContainsInfo(SaveFile().string() + ": the damaged save was kept as " + kept.string()));
    EXPECT_EQ(ReadBytes(kept), damaged);
    EXPECT_EQ(ReadBytes(folder_ / "StealthGameData.sav.damaged"), "an earlier one");
    EXPECT_EQ(ReadBytes(SaveFile()), Written(*handler.data));

    // The file is whole by now, so a second save moves nothing aside and the folder still holds
    // three files.
    ASSERT_TRUE(handler.Save());
    EXPECT_EQ(FolderContents(), (std::vector<fs::path>{"StealthGameData.sav", "StealthGameData.sav.damaged",
                                                       "StealthGameData.sav.damaged.2"}));
}

TEST_F(DataHandlerTest, AFailedSaveLeavesTheOldFileWhole) {
    DataHandler& handler = Start();
    std::string saved = ReadBytes(SaveFile());
    // 2000 entries exceed the limit of 1024, so the save is refused while the old file is still
    // complete.
    handler.data->levels.assign(2000, nullptr);

    EXPECT_FALSE(handler.Save());
    EXPECT_TRUE(log_.ContainsError(SaveFile().string() +
                                   ": not saved: the level table has 2000 entries; at most 1024 can be saved"));
    EXPECT_EQ(ReadBytes(SaveFile()), saved);
    // Nothing else may be left in the folder, such as a partly written file.
    EXPECT_EQ(FolderContents(), std::vector<fs::path>{"StealthGameData.sav"});
}

// Something in the way of the file: the game goes on with the default record.
TEST_F(DataHandlerTest, WhenNoFileCanBeWrittenTheDefaultRecordIsHeldAndTheFailureKept) {
    // A folder at the save's path can be neither read as a save nor replaced by one.
    fs::create_directories(SaveFile());

    DataHandler& handler = Start();
    EXPECT_FALSE(log_.ContainsInfo(folder_.string() + "File created"));
    // A folder is not a missing file: the player is told what stands in the save's place.
    EXPECT_FALSE(log_.ContainsError("No Data File Saved"));
    EXPECT_TRUE(log_.ContainsError(SaveFile().string() + ": it is a folder, not a save file"));
    EXPECT_EQ(handler.saveError(),
              SaveFile().string() + ": not saved: the save file is a folder");
    ASSERT_NE(handler.data, nullptr);
    EXPECT_TRUE(handler.data->SameValues(GameData()));
}

// A file larger than any save is neither read whole nor copied: it is refused at its first byte
// and, at the next save, moved aside as a damaged file.
TEST_F(DataHandlerTest, ASaveLargerThanASaveMayBeIsNotReadWholeAndIsMovedAsideWhenSaving) {
    // The two megabytes of padding alone (2097152 bytes) exceed the limit of 1048576, although the
    // file begins with a valid save.
    std::string huge = Written(GameData()) + std::string(2 * 1024 * 1024, '\0');
    WriteBytes(SaveFile(), huge);

    DataHandler& handler = Start();
    EXPECT_TRUE(log_.ContainsError(SaveFile().string() +
                                   ": at byte 0: the file is larger than a save file may be (1048576 bytes)"));
    EXPECT_TRUE(handler.data->SameValues(GameData()));
    ASSERT_TRUE(handler.Save());
    // The full size shows that the file was moved aside whole and not cut at the limit.
    EXPECT_EQ(fs::file_size(folder_ / "StealthGameData.sav.damaged"), huge.size());
    EXPECT_EQ(ReadBytes(SaveFile()), Written(*handler.data));
    // Once a save has succeeded, no error text is held, unlike after the failed save in the test
    // above.
    EXPECT_EQ(handler.saveError(), "");
}

}  // namespace
}  // namespace hb::test
