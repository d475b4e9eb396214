#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hb {

// Splits a line of an input script or a replay into words: blanks separate them, a word in
// double quotes may hold blanks and '#', and '#' outside quotes starts a comment. A quote inside
// a bare word stays in it; names are written back quoted, so their readers refuse such a word.
// On failure (an unterminated quote) `problem` says what is wrong.
inline constexpr const char* kQuoteInName = "a name may not hold a double quote";
std::optional<std::vector<std::string>> ScriptWords(const std::string& line, std::string& problem);

}  // namespace hb
