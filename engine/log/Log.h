#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace hb {

enum class LogLevel { Info, Error };

// Receives every log line. Sinks are registered for as long as they live.
class LogSink {
public:
    LogSink();
    virtual ~LogSink();
    LogSink(const LogSink&) = delete;
    LogSink& operator=(const LogSink&) = delete;

    virtual void Write(LogLevel level, std::string_view line) = 0;
};

// The diagnostic log: information and error lines, to the console and to every sink.
class Log {
public:
    static void Info(std::string_view line);
    static void Error(std::string_view line);

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Info(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Error(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }

    // Console output is on by default; tests and quiet tools turn it off.
    static void SetConsoleEnabled(bool enabled);
    // `text` with its control characters written as "\x1b" and the like: a file name or a value
    // from outside the game must not move the terminal's cursor or change its colours. The
    // console lines of the log are written this way.
    static std::string Printable(std::string_view text);

private:
    friend class LogSink;
    static void Write(LogLevel level, std::string_view line);
    static std::vector<LogSink*>& Sinks();
};

}  // namespace hb
