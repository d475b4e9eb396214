/*
 * Compiles and runs the reference program that the save tests compare against, through shell
 * commands. Ensure() must succeed first: under a folder lock it builds the program and its case
 * files unless they are current. After that FileOf() names a file the peer wrote, and Read() has
 * the peer print one JSON line for each file given. The program, case files, log and lock all live
 * in one folder beside the test executable.
 */
#include "tests/flow/SavePeer.h"

#include "tests/support/TestPaths.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace hb::test {

namespace fs = std::filesystem;

namespace {

// The link leads to the running executable, so the folder does not depend on the working
// directory.
fs::path PeerFolder() { return fs::read_symlink("/proc/self/exe").parent_path() / "save-peer"; }
fs::path PeerSource() { return Fixture("save/SavePeer.cs"); }
// The assembly's name must be the library name that the game writes.
fs::path PeerProgram() { return PeerFolder() / "Housebreak.exe"; }
fs::path PeerFiles() { return PeerFolder() / "files"; }

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

bool OnPath(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

std::string ReadText(const fs::path& file) {
    std::ifstream stream(file);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Both output streams go to the log, whose text becomes part of the error.
bool Run(const std::string& command, const fs::path& log, std::string& error) {
    if (std::system((command + " >" + Quoted(log) + " 2>&1").c_str()) == 0) return true;
    error = "failed: " + command + "\n" + ReadText(log);
    return false;
}

bool UpToDate() {
    std::error_code error;
    fs::file_time_type built = fs::last_write_time(PeerProgram(), error);
    // A missing program sets the error code instead of throwing, and counts as out of date.
    return !error && fs::exists(PeerFiles() / "defaults.sav", error) && built >= fs::last_write_time(PeerSource());
}

bool Build(std::string& error) {
    fs::path staging = PeerFolder() / "staging";
    fs::remove_all(staging);
    fs::remove_all(PeerFiles());
    fs::create_directories(staging);
    fs::create_directories(PeerFiles());
    fs::path log = PeerFolder() / "build.log";
    if (!Run("mcs -nologo -out:" + Quoted(staging / "Housebreak.exe") + " " + Quoted(PeerSource()), log, error) ||
        !Run("mono " + Quoted(staging / "Housebreak.exe") + " write-all " + Quoted(PeerFiles()), log, error))
        return false;
    // Comes last, so the program reaches its final place only after it has compiled and written
    // the case files.
    fs::rename(staging / "Housebreak.exe", PeerProgram());
    return true;
}

// Holds an exclusive lock on the peer's folder while it lives.
class FolderLock {
public:
    FolderLock() {
        fs::create_directories(PeerFolder());
        fd_ = ::open((PeerFolder() / "lock").c_str(), O_CREAT | O_RDWR, 0644);
        // Waits until any other holder is done; closing the descriptor releases the lock.
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace

bool SavePeer::Ensure(std::string& error) {
    for (const char* tool : {"mcs", "mono"})
        if (!OnPath(tool)) {
            error = std::string(tool) + " is not installed: run scripts/setup (it installs mono-runtime and mono-mcs)";
            return false;
        }
    // Taken before the check, so a process that waited finds the finished build and does not
    // repeat it.
    FolderLock lock;
    return UpToDate() || Build(error);
}

fs::path SavePeer::FileOf(const std::string& caseName) { return PeerFiles() / (caseName + ".sav"); }

std::vector<nlohmann::json> SavePeer::Read(const std::vector<fs::path>& files, std::string& error) {
    std::string command = "mono " + Quoted(PeerProgram()) + " read";
    for (const fs::path& file : files) command += " " + Quoted(file);
    std::vector<nlohmann::json> results;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        error = "cannot run: " + command;
        return results;
    }
    std::string output;
    std::array<char, 4096> buffer;
    while (size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), got);
    // The output is read to its end before this waits for the peer to exit, so the peer can't
    // block on a full pipe.
    if (::pclose(pipe) != 0) error = "failed: " + command;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // With these arguments a bad line gives a discarded value instead of an exception.
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_discarded()) error = "the peer printed something other than JSON: " + line;
        results.push_back(std::move(parsed));
    }
    // Checked only without an earlier error, whose message says more about the cause.
    if (error.empty() && results.size() != files.size()) error = "the peer printed " + std::to_string(results.size()) + " lines";
    return results;
}

}  // namespace hb::test
