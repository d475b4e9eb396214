#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace hb::test {

// The reference peer: tests/fixtures/save/SavePeer.cs, compiled with mcs and run with Mono's
// BinaryFormatter. It is built once beside the test program (again when its source changes),
// with the files it writes, under a file lock so that parallel test processes share the work.
class SavePeer {
public:
    // Builds the peer if needed; false with `error` set (mcs or mono missing, compile failure).
    static bool Ensure(std::string& error);
    // The file that the peer's BinaryFormatter wrote for a case (see SaveCases).
    static std::filesystem::path FileOf(const std::string& caseName);
    // The peer's reading of each file: the record as JSON, or {"error": ...}.
    static std::vector<nlohmann::json> Read(const std::vector<std::filesystem::path>& files, std::string& error);
};

}  // namespace hb::test
