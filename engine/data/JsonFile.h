#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace hb {

// Reading a JSON data file, with errors in the data files' form: "<file>: /: <what went wrong>".
class JsonFile {
public:
    static std::optional<std::string> ReadText(const std::filesystem::path& file, const std::string& fileName,
                                               std::string& error);
    static std::optional<nlohmann::json> Parse(const std::string& text, const std::string& fileName,
                                               std::string& error);
    static std::optional<nlohmann::json> Read(const std::filesystem::path& file, const std::string& fileName,
                                              std::string& error);
};

}  // namespace hb
