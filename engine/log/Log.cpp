/*
 * Passes each line to the console, if that is on, and then to the registered sinks, which add and
 * remove themselves through the shared list.
 */
#include "engine/log/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace hb {

namespace {
bool consoleEnabled = true;
}

LogSink::LogSink() { Log::Sinks().push_back(this); }

LogSink::~LogSink() {
    auto& sinks = Log::Sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), this), sinks.end());
}

std::vector<LogSink*>& Log::Sinks() {
    // Built on first use, so a sink that is a global in another source file can register during
    // static initialisation.
    static std::vector<LogSink*> sinks;
    return sinks;
}

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }
void Log::SetConsoleEnabled(bool enabled) { consoleEnabled = enabled; }

std::string Log::Printable(std::string_view text) {
    std::string printable;
    printable.reserve(text.size());
    for (char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xc3 would be negative and be escaped without
        // this cast.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) printable += fmt::format("\\x{:02x}", byte);
        else printable += c;
    }
    return printable;
}

void Log::Write(LogLevel level, std::string_view line) {
    if (consoleEnabled) {
        std::FILE* stream = level == LogLevel::Error ? stderr : stdout;
        std::string printable = Printable(line);
        std::fprintf(stream, "%s%s\n", level == LogLevel::Error ? "error: " : "", printable.c_str());
        std::fflush(stream);
    }
    // Sinks get the raw line, not the printable one. None may be created or destroyed inside
    // Write, as that changes the list being walked.
    for (LogSink* sink : Sinks()) sink->Write(level, line);
}

}  // namespace hb
