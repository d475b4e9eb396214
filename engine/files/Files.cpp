/*
 * Resolves the data folder and does whole-file reads and replacements with POSIX calls. The folder
 * is kept in one process-wide path that starts empty and is filled on first request. A write goes
 * through a fixed order: create the folder, fill a temporary file, sync it, close it, rename it,
 * then sync the folder.
 */
#include "engine/files/Files.h"

#include "engine/log/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace hb {

namespace {

std::filesystem::path& DataPathOverride() {
    static std::filesystem::path path;
    return path;
}

bool WriteAllTo(int fd, std::string_view bytes) {
    // write() may accept fewer bytes than asked: if 4 of 10 are taken, the view shrinks to the
    // last 6 and the loop goes on. A call interrupted by a signal is simply repeated.
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself durable, so that a power cut cannot bring the old file back.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // Ignored, because the new file is already in place by now.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path Files::DefaultPersistentDataPath() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "housebreak";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "housebreak";
    return std::filesystem::current_path() / "housebreak-data";
}

const std::filesystem::path& Files::PersistentDataPath() {
    std::filesystem::path& path = DataPathOverride();
    // An empty path means "not chosen yet", so setting an empty path brings the default back on
    // the next call.
    if (path.empty()) path = DefaultPersistentDataPath();
    return path;
}

void Files::SetPersistentDataPath(std::filesystem::path path) { DataPathOverride() = std::move(path); }

bool Files::Exists(const std::filesystem::path& path) {
    // The error_code overload does not throw; a failed query gives false, and so does a folder.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> Files::ReadAll(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        Log::Error("{}: cannot open for reading: {}", path.string(), std::strerror(errno));
        return std::nullopt;
    }
    std::ostringstream contents;
    // An empty file gives an empty string, which is a success and distinct from nullopt.
    contents << stream.rdbuf();
    if (stream.bad()) {
        Log::Error("{}: read failed", path.string());
        return std::nullopt;
    }
    return std::move(contents).str();
}

bool Files::WriteAtomic(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        Log::Error("{}: cannot create folder: {}", path.parent_path().string(), error.message());
        return false;
    }
    // mkstemp replaces the X's in place with a unique suffix. Staying in the target's folder
    // matters because rename cannot cross file systems.
    std::string temporary = path.string() + ".tmp-XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        Log::Error("{}: cannot create temporary file: {}", path.string(), std::strerror(errno));
        return false;
    }
    bool ok = WriteAllTo(fd, bytes) && ::fsync(fd) == 0;
    int savedErrno = errno;
    // close comes first in the expression so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temporary.c_str(), path.c_str()) == 0) {
        SyncFolder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
        return true;
    }
    // If `ok` still holds here, the rename was what failed. Its errno is saved before unlink can
    // overwrite it.
    if (ok) savedErrno = errno;
    ::unlink(temporary.c_str());
    Log::Error("{}: write failed: {}", path.string(), std::strerror(savedErrno));
    return false;
}

}  // namespace hb
