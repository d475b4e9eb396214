/*
 * Loads and saves the player's settings as JSON, falling back to defaults whenever the file gives
 * none. Load runs the file through reading, parsing and conversion to PlayerSettings; a failure at
 * any of these three stages goes to SetAside, which reports it and tries to rename the file.
 * Neither loading nor setting aside writes a new file; that is left to Save.
 */
#include "flow/SettingsFile.h"

#include "engine/data/JsonFile.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "flow/DamagedFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <optional>

namespace hb {

std::filesystem::path SettingsFile::FilePath() { return Files::PersistentDataPath() / fileName; }

PlayerSettings SettingsFile::Load() {
    std::filesystem::path file = FilePath();
    // Tested before anything is opened: something other than a regular file under this name is
    // reported and left in place, not renamed.
    if (std::string kind = Files::NotARegularFile(file, Files::Links::Kept); !kind.empty()) {
        Log::Error("{}: /: it is {}, not a settings file; the game starts with the default settings", file.string(),
                   kind);
        return {};
    }
    // A missing file is the normal first run, so it gives defaults without an error line.
    if (!Files::Exists(file)) return {};
    std::string error;
    std::optional<std::string> text = Files::ReadAll(file, error, kMaxFileBytes);
    if (!text) {
        SetAside(file, error);
        return {};
    }
    std::optional<nlohmann::json> document = JsonFile::Parse(*text, file.string(), error);
    if (!document) {
        SetAside(file, error);
        return {};
    }
    std::optional<PlayerSettings> settings = PlayerSettings::FromJson(*document, error);
    if (!settings) {
        // The conversion works on the document alone and its error lacks the file name, so the
        // name is added here. Parse was given the name itself.
        SetAside(file, file.string() + ": " + error);
        return {};
    }
    return *settings;
}

// `problem` names the file and the place. The file is renamed, not copied: the next save then
// writes the defaults in its place and the player's old file stays whole beside it.
void SettingsFile::SetAside(const std::filesystem::path& file, const std::string& problem) {
    if (Files::PersistentDataReadOnly()) {
        Log::Error("{}; the game starts with the default settings", problem);
        return;
    }
    // Each way out below logs exactly one line, which tells whether the file was kept aside and,
    // if not, why.
    std::optional<std::filesystem::path> aside = DamagedFile::FreeName(file);
    if (!aside) {
        Log::Error("{}; the game starts with the default settings (no free name to keep the file under)", problem);
        return;
    }
    if (std::string why; !Files::Rename(file, *aside, why)) {
        Log::Error("{}; the game starts with the default settings (the file could not be kept aside: {})", problem, why);
        return;
    }
    Log::Error("{}; the game starts with the default settings and the file is kept as {}", problem, aside->string());
}

bool SettingsFile::Save(const PlayerSettings& settings, std::string& error) {
    // A read-only run counts as success, so `error` stays untouched and the caller has no failure
    // to report.
    if (Files::PersistentDataReadOnly()) return true;
    return Files::WriteAtomic(FilePath(), settings.ToJson().dump(2) + "\n", Files::Access::OwnerOnly, error);
}

}  // namespace hb
