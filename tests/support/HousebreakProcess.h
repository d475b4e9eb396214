#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace hb::test {

// The housebreak program run as a player or CI would run it.
struct ProcessResult {
    int exitCode;
    std::string output;  // standard output and standard error together
};

ProcessResult RunHousebreak(const std::string& arguments);
// The closing JSON line of a headless run's output.
nlohmann::json ClosingLine(const std::string& output);

}  // namespace hb::test
