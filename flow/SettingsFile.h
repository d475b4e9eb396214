#pragma once

#include "flow/PlayerSettings.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace hb {

// Writes and reads the player's settings, "Settings.json" in the persistent data folder beside
// the save. Stateless.
//
// A write never leaves the file half-written (Files::WriteAtomic). A file that does not read as
// settings is reported in one line with the file and the place, moved aside as
// "Settings.json.damaged" (DamagedFile) and replaced by the defaults; the game goes on either way.
class SettingsFile {
public:
    static constexpr std::string_view fileName = "Settings.json";
    // Far more than the settings of any version will take.
    static constexpr size_t kMaxFileBytes = 64u * 1024u;

    static std::filesystem::path FilePath();

    // The settings in the file; the defaults when there is none or it does not read.
    static PlayerSettings Load();
    // False, with `error` naming the file and the reason, when nothing was written. A run that
    // only reads the data folder (Files::PersistentDataReadOnly) writes nothing.
    static bool Save(const PlayerSettings& settings, std::string& error);

private:
    static void SetAside(const std::filesystem::path& file, const std::string& problem);
};

}  // namespace hb
