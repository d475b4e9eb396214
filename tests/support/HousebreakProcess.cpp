/*
 * Runs the program through a shell and collects its whole output before closing the pipe, which
 * yields the exit status. A code of -1 means that it could not be started or did not exit
 * normally.
 */
#include "tests/support/HousebreakProcess.h"

#include "tests/support/TestPaths.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace hb::test {

ProcessResult RunHousebreak(const std::string& arguments) {
    std::string command = "'" + HousebreakBinary().string() + "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {-1, "cannot start " + command};
    std::string output;
    std::array<char, 4096> buffer{};
    while (size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), read);
    int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Trailing newlines are skipped: "a\n{}\n\n" yields "{}". Blank output gives null, and a line that
// is not JSON gives a discarded value instead of an exception.
nlohmann::json ClosingLine(const std::string& output) {
    size_t end = output.find_last_not_of('\n');
    if (end == std::string::npos) return nullptr;
    size_t start = output.rfind('\n', end);
    start = start == std::string::npos ? 0 : start + 1;
    return nlohmann::json::parse(output.substr(start, end - start + 1), nullptr, false);
}

}  // namespace hb::test
