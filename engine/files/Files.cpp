#include "engine/files/Files.h"

#include "engine/log/Log.h"

#include <fmt/format.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace hb {

namespace {

std::filesystem::path& DataPathOverride() {
    static std::filesystem::path path;
    return path;
}

bool& DataFolderReadOnly() {
    static bool readOnly = false;
    return readOnly;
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

// Makes the rename itself durable, so that a power cut cannot bring the old file back. In a
// browser the files live in memory until the page hands them to its persistent storage.
void SyncFolder(const std::filesystem::path& folder) {
#ifdef __EMSCRIPTEN__
    (void)folder;
    EM_ASM({ if (Module.persistData) Module.persistData(); });
#else
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#endif
}

// The mode a file made with open(2) would get: 0666 less the umask. The kernel reports the umask
// without changing it; setting it to read it would touch files other threads create meanwhile.
mode_t SharedMode() {
#ifdef __EMSCRIPTEN__
    // A browser's files have no other users, and its umask denies everything.
    return 0644;
#else
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(0666 & ~std::stoul(line.substr(6), nullptr, 8));
    mode_t mask = ::umask(022);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
#endif
}

bool IsTemporaryName(const std::string& name) {
    size_t mark = name.rfind(Files::kTemporaryMark);
    return mark != std::string::npos && mark > 0 && name.size() == mark + Files::kTemporaryMark.size() + 6;
}

// A temporary file that nobody holds locked belongs to a write that was interrupted (the writer
// holds its lock until the rename, and the lock goes with the process).
void RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return;
    for (const std::filesystem::directory_entry& entry : entries) {
        if (!IsTemporaryName(entry.path().filename().string()) || !entry.is_regular_file(error)) continue;
        int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(entry.path().c_str()) == 0)
            Log::Info("Removed {}, left behind by an interrupted write", entry.path().string());
        ::close(fd);
    }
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

bool Files::PersistentDataReadOnly() { return DataFolderReadOnly(); }

void Files::SetPersistentDataReadOnly(bool readOnly) { DataFolderReadOnly() = readOnly; }

bool Files::Exists(const std::filesystem::path& path) {
    // The error_code overload does not throw; a failed query gives false, and so does a folder.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> Files::ReadAll(const std::filesystem::path& path) {
    std::string error;
    std::optional<std::string> text = ReadAll(path, error);
    if (!text) Log::Error(error);
    return text;
}

std::optional<std::string> Files::ReadAll(const std::filesystem::path& path, std::string& error, size_t maxBytes) {
    std::error_code code;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, code))) {
        error = fmt::format("{}: file not found", path.string());
        return std::nullopt;
    }
    if (std::string kind = NotARegularFile(path); !kind.empty()) {
        error = fmt::format("{}: cannot read it: it is {}, not a file", path.string(), kind);
        return std::nullopt;
    }
    std::optional<std::string> text = ReadAtMost(path, maxBytes);
    if (!text) {
        error = fmt::format("{}: cannot read file: {}", path.string(), std::strerror(errno));
        return std::nullopt;
    }
    if (text->size() > maxBytes) {
        error = fmt::format("{}: the file is larger than the {} bytes it may hold", path.string(), maxBytes);
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> Files::ReadAtMost(const std::filesystem::path& path, size_t maxBytes) {
    // Not blocking on open: a pipe that took the place of the file since it was looked at
    // must not hang the reader; it is refused below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes(std::min<uintmax_t>(static_cast<uintmax_t>(info.st_size), maxBytes) + 1, '\0');
    size_t filled = 0;
    while (filled < bytes.size()) {
        ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        filled += static_cast<size_t>(got);
        // A file that grew since fstat is read on, up to one byte past the limit.
        if (filled == bytes.size() && bytes.size() <= maxBytes) bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    }
    ::close(fd);
    bytes.resize(filled);
    return bytes;
}

std::string Files::NotARegularFile(const std::filesystem::path& path, Links links) {
    struct stat info {};
    int result = links == Links::Kept ? ::lstat(path.c_str(), &info) : ::stat(path.c_str(), &info);
    if (result != 0 || S_ISREG(info.st_mode)) return {};
    if (S_ISDIR(info.st_mode)) return "a folder";
    if (S_ISLNK(info.st_mode)) return "a symbolic link";
    if (S_ISFIFO(info.st_mode)) return "a named pipe";
    if (S_ISCHR(info.st_mode)) return "a character device";
    if (S_ISBLK(info.st_mode)) return "a block device";
    if (S_ISSOCK(info.st_mode)) return "a socket";
    return "an unknown kind of file";
}

std::string Files::WriteTargetProblem(const std::filesystem::path& path) {
    if (path.empty()) return "the file name is empty";
    std::string kind = NotARegularFile(path, Links::Kept);
    if (kind.empty()) return {};
    return fmt::format("{}: it is {}, not a regular file; nothing was written", path.string(), kind);
}

bool Files::WriteAtomic(const std::filesystem::path& path, std::string_view bytes, Access access) {
    std::string error;
    if (WriteAtomic(path, bytes, access, error)) return true;
    Log::Error(error);
    return false;
}

bool Files::WriteAtomic(const std::filesystem::path& path, std::string_view bytes, Access access, std::string& error) {
    if (std::string problem = WriteTargetProblem(path); !problem.empty()) {
        error = problem;
        return false;
    }
    std::error_code code;
    std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::filesystem::create_directories(folder, code);
    if (code) {
        error = fmt::format("{}: cannot create folder {}: {}", path.string(), folder.string(), code.message());
        return false;
    }
    RemoveStaleTemporaries(folder);
    std::string temporary = path.string() + std::string(kTemporaryMark) + "XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = fmt::format("{}: cannot create temporary file: {}", path.string(), std::strerror(errno));
        return false;
    }
    ::flock(fd, LOCK_EX);
    // mkstemp makes the file private to its owner; that is kept only where asked for.
    bool ok = (access == Access::OwnerOnly || ::fchmod(fd, SharedMode()) == 0) && WriteAllTo(fd, bytes) &&
              ::fsync(fd) == 0;
    // Looked at again just before the rename: what took the target's place meanwhile is not
    // replaced either.
    std::string problem = ok ? WriteTargetProblem(path) : std::string();
    ok = ok && problem.empty();
    // Renamed while still open, so that the lock covers the temporary file for its whole life.
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    int savedErrno = errno;
    if (!ok) ::unlink(temporary.c_str());
    ::close(fd);
    if (ok) {
        SyncFolder(folder);
        return true;
    }
    error = problem.empty() ? fmt::format("{}: write failed: {}", path.string(), std::strerror(savedErrno)) : problem;
    return false;
}

bool Files::Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    SyncFolder(to.has_parent_path() ? to.parent_path() : std::filesystem::path("."));
    return true;
}

}  // namespace hb
