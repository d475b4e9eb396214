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
    // Commands that only look at the game (check, map) read the data folder without writing the
    // save or the settings there; the game's own writers ask this first.
    static bool PersistentDataReadOnly();
    static void SetPersistentDataReadOnly(bool readOnly);
    static std::filesystem::path DefaultPersistentDataPath();

    static bool Exists(const std::filesystem::path& path);
    static std::optional<std::string> ReadAll(const std::filesystem::path& path);
    // The same for a file the user named, read only when it is a regular file of at most
    // `maxBytes`: on failure `error` names the file and says why ("file not found", "it is a
    // folder, not a file", "it is larger than ... bytes", "cannot read file").
    static std::optional<std::string> ReadAll(const std::filesystem::path& path, std::string& error,
                                              size_t maxBytes = kMaxReadBytes);
    // At most `maxBytes` + 1 bytes of a regular file (one more than the limit tells a caller that
    // the file is larger); null when it cannot be opened or read.
    static std::optional<std::string> ReadAtMost(const std::filesystem::path& path, size_t maxBytes);

    // What stands at `path` when it is neither a regular file nor nothing: "a folder", "a named
    // pipe", "a character device", ...; empty otherwise. A symbolic link is followed, except
    // with `Links::Kept`, where it is itself the answer ("a symbolic link").
    enum class Links { Followed, Kept };
    static std::string NotARegularFile(const std::filesystem::path& path, Links links = Links::Followed);

    // The largest file ReadAll reads for a caller that gives no limit of its own.
    static constexpr size_t kMaxReadBytes = 256u * 1024u * 1024u;

    // Who may read a written file: anyone the user's umask allows (pictures, maps, caches), or
    // its owner only.
    enum class Access { Shared, OwnerOnly };

    // Writes to a temporary file beside the target, flushes it to disk, then renames it over the
    // target, so a reader sees either the old file or the new one, never a half-written one.
    // Temporary files that an interrupted write left in the folder are removed first.
    // Only a missing target or a regular file is replaced: a folder, a pipe, a device or a
    // symbolic link at the target is refused (WriteTargetProblem), and nothing is written.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes,
                            Access access = Access::Shared);
    // The same without the log line: on failure `error` names the file and says why.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes, Access access,
                            std::string& error);
    // Renames `from` to `to` for good: the new name outlasts a power cut, and in a browser it
    // reaches the page's persistent storage, as a write does. On failure `error` says why.
    static bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
    // Why WriteAtomic would refuse `path` ("<path>: it is a named pipe, not a regular file;
    // nothing was written"), or empty: command lines check their targets with it up front.
    static std::string WriteTargetProblem(const std::filesystem::path& path);

    // The suffix of the temporary files: the target's name, ".tmp-" and six characters.
    static constexpr std::string_view kTemporaryMark = ".tmp-";
};

}  // namespace hb
