#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hb {

// The application's persistent data folder and whole-file access.
// Failures are reported by return value and an error log line naming the file.
class Files {
public:
    // $XDG_DATA_HOME/housebreak, else ~/.local/share/housebreak, unless overridden (--data-dir).
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    static std::filesystem::path DefaultPersistentDataPath();

    static bool Exists(const std::filesystem::path& path);
    static std::optional<std::string> ReadAll(const std::filesystem::path& path);
    // The same for a file the user named: on failure `error` says "<file>: file not found" or
    // "<file>: cannot read file".
    static std::optional<std::string> ReadAll(const std::filesystem::path& path, std::string& error);

    // Who may read a written file: anyone the user's umask allows (pictures, maps, caches), or
    // its owner only.
    enum class Access { Shared, OwnerOnly };

    // Writes to a temporary file beside the target, flushes it to disk, then renames it over the
    // target, so a reader sees either the old file or the new one, never a half-written one.
    // Temporary files that an interrupted write left in the folder are removed first.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes,
                            Access access = Access::Shared);

    // The suffix of the temporary files: the target's name, ".tmp-" and six characters.
    static constexpr std::string_view kTemporaryMark = ".tmp-";
};

}  // namespace hb
