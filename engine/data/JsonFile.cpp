#include "engine/data/JsonFile.h"

#include "engine/files/Files.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace hb {

std::optional<std::string> JsonFile::ReadText(const std::filesystem::path& file, const std::string& fileName,
                                              std::string& error) {
    if (!Files::Exists(file)) {
        error = fmt::format("{}: /: file not found", fileName);
        return std::nullopt;
    }
    std::optional<std::string> text = Files::ReadAll(file);
    if (!text) error = fmt::format("{}: /: cannot read file", fileName);
    return text;
}

std::optional<nlohmann::json> JsonFile::Parse(const std::string& text, const std::string& fileName,
                                              std::string& error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& failure) {
        // The library's message reads "[json.exception.parse_error.101] parse error at line L, column C: ...".
        std::string detail = failure.what();
        size_t at = detail.find("parse error at ");
        error = fmt::format("{}: /: not valid JSON: {}", fileName,
                            at == std::string::npos ? detail : detail.substr(at + 15));
        return std::nullopt;
    }
}

std::optional<nlohmann::json> JsonFile::Read(const std::filesystem::path& file, const std::string& fileName,
                                             std::string& error) {
    std::optional<std::string> text = ReadText(file, fileName, error);
    if (!text) return std::nullopt;
    return Parse(*text, fileName, error);
}

}  // namespace hb
