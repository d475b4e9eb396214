#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

// Whether a reader's error starts "<file>:<line>:" with a line that the text has.
inline bool NamesALineOf(std::string_view file, const std::string& error, const std::string& text) {
    std::string prefix = std::string(file) + ":";
    if (error.rfind(prefix, 0) != 0) return false;
    char* end = nullptr;
    long line = std::strtol(error.c_str() + prefix.size(), &end, 10);
    long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
    return end != error.c_str() + prefix.size() && *end == ':' && line >= 1 && line <= lines;
}
