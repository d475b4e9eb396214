#include "flow/SaveInfoCommand.h"

#include "flow/GameData.h"
#include "flow/NrbfReader.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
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
    std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) {
        problem = "cannot be read: there is no such file";
        return std::nullopt;
    }
    if (std::filesystem::is_directory(status)) {
        problem = "cannot be read: it is a folder";
        return std::nullopt;
    }
    // A regular file's size is known before reading; a pipe or a device is read only up to the limit.
    if (std::filesystem::is_regular_file(status)) {
        uintmax_t size = std::filesystem::file_size(file, error);
        if (!error && size > NrbfReader::kMaxFileBytes) return std::string(NrbfReader::kMaxFileBytes + 1, '\0');
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        problem = std::string("cannot be read: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes(NrbfReader::kMaxFileBytes + 1, '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (stream.bad()) {
        problem = "cannot be read: the read failed";
        return std::nullopt;
    }
    bytes.resize(static_cast<size_t>(stream.gcount()));
    return bytes;
}

int SaveInfoCommand::Show(const std::string& file, std::ostream& out, std::ostream& err) {
    std::string problem;
    std::optional<std::string> bytes = ReadBounded(file, problem);
    if (!bytes) {
        err << file << ": " << problem << "\n";
        return 1;
    }
    if (bytes->empty()) {
        err << file << ": at byte 0: the file is empty\n";
        return 1;
    }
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
    out << read.data->ToJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

}  // namespace hb
