/*
 * Moves whole files to and from strings as raw bytes and serialises a record in memory, so that
 * tests can compare files exactly.
 */
#pragma once

#include "flow/GameData.h"
#include "flow/NrbfWriter.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace hb::test {

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are flushed before a
    // reader opens the file.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Our writer's file for a record within the limits.
inline std::string Written(const GameData& data) {
    std::string error;
    return NrbfWriter::Write(data, error).value();
}

}  // namespace hb::test
