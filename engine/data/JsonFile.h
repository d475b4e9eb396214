#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace hb {

// Reading a JSON data file, with errors in the data files' form: "<file>: /: <what went wrong>"; a file that is not
// JSON is named with the line and column where it stops being JSON.
class JsonFile {
public:
    // Arrays and objects nested deeper than this are refused. A scene object nests two levels
    // per level of children, so this leaves room for far deeper scenes than any real one.
    static constexpr int kMaxDepth = 1024;

    static std::optional<std::string> ReadText(const std::filesystem::path& file, const std::string& fileName,
                                               std::string& error);
    static std::optional<nlohmann::json> Parse(const std::string& text, const std::string& fileName,
                                               std::string& error);
    static std::optional<nlohmann::json> Read(const std::filesystem::path& file, const std::string& fileName,
                                              std::string& error);
};

}  // namespace hb
