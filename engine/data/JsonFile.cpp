#include "engine/data/JsonFile.h"

#include "engine/files/Files.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace hb {

namespace {

using Json = nlohmann::json;

// "line L, column C" of a byte offset, counted as the JSON library counts them (from 1).
std::string PlaceOf(const std::string& text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    size_t column = lineStart == std::string::npos || offset == 0 ? offset + 1 : offset - lineStart;
    return fmt::format("line {}, column {}", line, column);
}

// The library's messages start "[json.exception.kind.NNN] "; the rest is the useful part.
std::string WithoutPrefix(const std::string& message) {
    size_t close = message.find("] ");
    std::string rest = close == std::string::npos ? message : message.substr(close + 2);
    if (rest.rfind("parse error at ", 0) == 0) {
        // "parse error at line L, column C: syntax error while parsing value - ..."
        return rest.substr(15);
    }
    return rest;
}

// Builds the document as the library's own DOM parser does, but stops at the first number that
// does not fit a double and at nesting deeper than JsonFile::kMaxDepth, keeping the byte offset of
// the failure. Without the limit, every recursive walk over the document later (copying,
// writing, hashing, reading objects) could overflow the stack.
class BoundedSax {
public:
    explicit BoundedSax(Json& result) : dom_(result, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const std::string& text) { return dom_.number_float(value, text); }
    bool string(std::string& value) { return dom_.string(value); }
    bool binary(Json::binary_t& value) { return dom_.binary(value); }
    bool start_object(std::size_t size) { return Enter() && dom_.start_object(size); }
    bool key(std::string& value) { return dom_.key(value); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t size) { return Enter() && dom_.start_array(size); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& failure) {
        failed_ = true;
        // The position is just past the offending token; its start is the place to show.
        position_ = position - std::min(position, token.size());
        problem_ = WithoutPrefix(failure.what());
        return false;
    }

    bool TooDeep() const { return tooDeep_; }
    bool Failed() const { return failed_; }
    size_t Position() const { return position_; }
    const std::string& Problem() const { return problem_; }

private:
    bool Enter() {
        if (++depth_ <= JsonFile::kMaxDepth) return true;
        tooDeep_ = true;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    int depth_ = 0;
    bool tooDeep_ = false;
    bool failed_ = false;
    size_t position_ = 0;
    std::string problem_;
};

// The offset at which the nesting passes the limit: the opening bracket of level kMaxDepth + 1.
size_t OffsetOfTooDeep(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > JsonFile::kMaxDepth) return i;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return text.size();
}

}  // namespace

std::optional<std::string> JsonFile::ReadText(const std::filesystem::path& file, const std::string& fileName,
                                              std::string& error) {
    if (std::string kind = Files::NotARegularFile(file); !kind.empty()) {
        error = fmt::format("{}: /: it is {}, not a file", fileName, kind);
        return std::nullopt;
    }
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
    Json result;
    BoundedSax sax(result);
    try {
        if (Json::sax_parse(text, &sax, nlohmann::detail::input_format_t::json, true, false)) return result;
    } catch (const nlohmann::json::exception& failure) {
        // The SAX parser reports its failures through parse_error; this is any other failure of
        // the library, still named with the file rather than ending the program.
        error = fmt::format("{}: /: not valid JSON: {}", fileName, WithoutPrefix(failure.what()));
        return std::nullopt;
    }
    if (sax.TooDeep()) {
        error = fmt::format("{}: /: not valid JSON: {}: nested deeper than {} levels", fileName,
                            PlaceOf(text, OffsetOfTooDeep(text)), kMaxDepth);
    } else if (sax.Failed() && sax.Problem().rfind("line ", 0) == 0) {
        error = fmt::format("{}: /: not valid JSON: {}", fileName, sax.Problem());
    } else {
        // Errors other than syntax errors (a number too large) carry no place of their own.
        error = fmt::format("{}: /: not valid JSON: {}: {}", fileName, PlaceOf(text, sax.Position()),
                            sax.Failed() ? sax.Problem() : "cannot be read");
    }
    return std::nullopt;
}

std::optional<nlohmann::json> JsonFile::Read(const std::filesystem::path& file, const std::string& fileName,
                                             std::string& error) {
    std::optional<std::string> text = ReadText(file, fileName, error);
    if (!text) return std::nullopt;
    return Parse(*text, fileName, error);
}

}  // namespace hb
