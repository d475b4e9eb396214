/*
 * Runs one command in a straight line: check the arguments, read a bounded number of bytes, decode
 * them and print the record as JSON. A failure ends the run at once with a message on `err`, so
 * `out` receives nothing but the finished JSON.
 */
#include "flow/SaveInfoCommand.h"

#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "flow/GameData.h"
#include "flow/NrbfReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

namespace hb {

int SaveInfoCommand::Run(std::span<char* const> arguments, std::ostream& out, std::ostream& err) {
    if (arguments.size() != 1) {
        err << "usage: housebreak save-info FILE\n";
        return 2;
    }
    return Show(arguments[0], out, err);
}

std::optional<std::string> SaveInfoCommand::ReadBounded(const std::string& file, std::string& problem) {
    std::error_code error;
    // Passing an error_code keeps status from throwing when the path cannot be examined.
    if (!std::filesystem::exists(std::filesystem::status(file, error))) {
        problem = "cannot be read: there is no such file";
        return std::nullopt;
    }
    // Only a regular file is read: a pipe would wait for a writer for ever, a device never ends.
    if (std::string kind = Files::NotARegularFile(file); !kind.empty()) {
        problem = fmt::format("cannot be read: it is {}{}", kind, kind == "a folder" ? "" : ", not a regular file");
        return std::nullopt;
    }
    std::optional<std::string> bytes = Files::ReadAtMost(file, NrbfReader::kMaxFileBytes);
    if (!bytes) problem = std::string("cannot be read: ") + std::strerror(errno);
    return bytes;
}

int SaveInfoCommand::Show(const std::string& fileName, std::ostream& out, std::ostream& err) {
    // Only the messages use the printable form; the file is opened under the name as it was given.
    std::string file = Log::Printable(fileName);
    std::string problem;
    std::optional<std::string> bytes = ReadBounded(fileName, problem);
    if (!bytes) {
        err << file << ": " << problem << "\n";
        return 1;
    }
    if (bytes->empty()) {
        err << file << ": at byte 0: the file is empty\n";
        return 1;
    }
    // The read is cut off near the limit, so a size above it means only "too large". The test must
    // come before Read, which would otherwise be given a truncated file.
    if (bytes->size() > NrbfReader::kMaxFileBytes) {
        err << file << ": at byte 0: the file is larger than a save file may be (" << NrbfReader::kMaxFileBytes
            << " bytes)\n";
        return 1;
    }
    NrbfReader::Result read = NrbfReader::Read(*bytes);
    if (!read.data) {
        err << file << ": " << read.error << "\n";
        return 1;
    }
    // With the replace handler, bytes that are not valid UTF-8 are printed as U+FFFD; by default
    // dump would throw on them.
    out << read.data->ToJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

}  // namespace hb
