#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hb {

// Splits a line of an input script or a replay into words: blanks separate them, a word in
// double quotes may hold blanks and '#', and '#' outside quotes starts a comment. A quote may
// only open or close a whole word: a name written back is always quoted, so a quote inside a
// bare word would read back as something else. On failure `problem` says what is wrong.
std::optional<std::vector<std::string>> ScriptWords(const std::string& line, std::string& problem);

}  // namespace hb
