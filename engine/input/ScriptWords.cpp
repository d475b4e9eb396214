/*
 * Cuts one line into words in a single left-to-right scan. Each pass skips a blank, takes a whole
 * quoted or bare word, or ends at a comment.
 */
#include "engine/input/ScriptWords.h"

namespace hb {

std::optional<std::vector<std::string>> ScriptWords(const std::string& line, std::string& problem) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == '#') break;
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                problem = "unterminated quote";
                return std::nullopt;
            }
            // An empty pair of quotes still counts as a word, an empty one.
            words.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        // The character at i starts a bare word, so the word is never empty: `seed 7#x` gives
        // `seed` and `7`.
        size_t end = line.find_first_of(" \t\r#", i);
        if (end == std::string::npos) end = line.size();
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

}  // namespace hb
