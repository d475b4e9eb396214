/*
 * Turns build-time macros into the paths of the test fixtures and the program binary.
 */
#pragma once

#include <filesystem>
#include <string>

namespace hb::test {

inline std::filesystem::path Fixture(const std::string& name) { return std::filesystem::path(HB_FIXTURES_DIR) / name; }
inline std::filesystem::path HousebreakBinary() { return HB_HOUSEBREAK_BINARY; }

}  // namespace hb::test
