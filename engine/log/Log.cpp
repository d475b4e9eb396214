/*
 * Sends each log line to the console, if enabled, and then to the sinks in the order they
 * registered. Write walks the shared list directly, so a sink must not create or destroy sinks
 * while it handles a line.
 */
#include "engine/log/Log.h"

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
    // Built on first use, so a sink constructed during static initialisation finds a ready list.
    static std::vector<LogSink*> sinks;
    return sinks;
}

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }
void Log::SetConsoleEnabled(bool enabled) { consoleEnabled = enabled; }

void Log::Write(LogLevel level, std::string_view line) {
    if (consoleEnabled) {
        std::FILE* stream = level == LogLevel::Error ? stderr : stdout;
        // The explicit length is needed because a string_view need not end in a null.
        std::fprintf(stream, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", static_cast<int>(line.size()),
                     line.data());
        std::fflush(stream);
    }
    for (LogSink* sink : Sinks()) sink->Write(level, line);
}

}  // namespace hb
