#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace hb {

struct GameData;

// Writes and reads the save file, "StealthGameData.sav" in the persistent data folder, as one
// MS-NRBF stream of a GameData (NrbfWriter, NrbfReader). Stateless.
//
// A save never leaves the file half-written: it is written beside the old one and renamed over
// it. A file that cannot be read (damaged, or written by something else) is reported with the
// file and the byte where reading failed, and stays on disk untouched; the next save keeps a copy
// of it first, as "StealthGameData.sav.damaged" (".damaged.2" and so on when that name is taken),
// and does not replace it when the copy cannot be made.
class SaveLoadManager {
public:
    static constexpr std::string_view fileName = "StealthGameData.sav";

    // The persistent data folder with "/StealthGameData.sav" appended.
    static std::filesystem::path FilePath();

    // False, with an error line, when nothing was written. A run that only reads the data folder
    // (Files::PersistentDataReadOnly) writes nothing and reads no file that is not there.
    static bool SaveDate(const GameData& data);
    // The same without the line: on failure `error` names the file and says why.
    static bool SaveDate(const GameData& data, std::string& error);
    // Writes a new default record when there is no file yet; `data` is not used.
    static void SaveDefualtData(const GameData& data);
    // The same without the line: false, with `error`, when a default record was due and not written.
    static bool SaveDefualtData(const GameData& data, std::string& error);
    // Null when there is no file ("No Data File Saved") or it cannot be read (an error line).
    static std::shared_ptr<GameData> LoadData();

private:
    static bool KeepDamagedFile(const std::filesystem::path& file, std::string& error);
};

}  // namespace hb
