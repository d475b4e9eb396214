/*
 * Stores a copy of each log line with its level, in the order written, and answers questions about
 * them by exact match. The LogSink base class registers and unregisters the object, so creating
 * one is enough to start capturing.
 */
#pragma once

#include "engine/log/Log.h"

#include <string>
#include <vector>

namespace hb {

// Keeps every line written while it lives; tests read what the game logged.
class CapturingLogSink : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    // The text is copied because the view may point into a temporary string made by Log's
    // formatting overloads.
    void Write(LogLevel level, std::string_view line) override { lines.push_back({level, std::string(line)}); }

    bool Contains(std::string_view text, LogLevel level) const {
        for (const Line& line : lines)
            if (line.level == level && line.text == text) return true;
        return false;
    }
    bool ContainsInfo(std::string_view text) const { return Contains(text, LogLevel::Info); }
    bool ContainsError(std::string_view text) const { return Contains(text, LogLevel::Error); }
    // Counts whole-line matches at either level.
    int Count(std::string_view text) const {
        int count = 0;
        for (const Line& line : lines) count += line.text == text ? 1 : 0;
        return count;
    }
    void Clear() { lines.clear(); }

    std::vector<Line> lines;
};

}  // namespace hb
