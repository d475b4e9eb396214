/*
 * Builds the CLI11 validators that check command-line values before they are used. Each returns an
 * empty string to accept the text, or a message saying what was expected, usually with what was
 * typed. A validator runs after its factory has returned, so the lambdas capture their limits and
 * names by value.
 */
#include "app/ArgumentChecks.h"

#include "engine/data/NumberText.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

namespace hb {

namespace {
std::string Plain(double value) { return fmt::format("{:g}", value); }
}  // namespace

// The upper limit is always included, the lower only when lowIncluded is set: with low 0 excluded
// and high 10, "0" is refused and "10" passes.
CLI::Validator ArgumentChecks::Number(double low, bool lowIncluded, double high, const std::string& unit) {
    std::string expected = lowIncluded
                               ? fmt::format("expected a number of {} from {} to {}", unit, Plain(low), Plain(high))
                               : fmt::format("expected a number of {} above {}, at most {}", unit, Plain(low), Plain(high));
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double value = 0.0;
            // The range is compared only once parsing succeeded. Written as what must hold, it
            // also turns down a NaN, for which every comparison is false.
            bool fits = ParseNumber(text, value) && (lowIncluded ? value >= low : value > low) && value <= high;
            return fits ? std::string() : fmt::format("{}, got \"{}\"", expected, Log::Printable(text));
        },
        "NUMBER");
}

// Pass the names in lower case: the typed text is lowered before the search, so a name with a
// capital could never match.
CLI::Validator ArgumentChecks::OneOf(std::vector<std::string> names) {
    std::string expected = fmt::format("expected {}", fmt::join(names, " or "));
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            std::string lower = text;
            // Taken as unsigned char because tolower is undefined for negative values, which a
            // plain char can hold for non-ASCII bytes.
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (std::find(names.begin(), names.end(), lower) == names.end())
                return fmt::format("{}, got \"{}\"", expected, Log::Printable(text));
            // Writes the lowered form back, so the option receives "fast" for a typed "FAST".
            text = lower;
            return {};
        },
        fmt::format("{}", fmt::join(names, "|")));
}

CLI::Validator ArgumentChecks::Seed() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            uint64_t value = 0;
            const char* end = text.data() + text.size();
            auto parsed = std::from_chars(text.data(), end, value);
            bool digitsOnly = !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
            // All three must hold: digits only, no overflow, and nothing left unread. One above
            // the 64-bit maximum is all digits but fails on parsed.ec.
            if (digitsOnly && parsed.ec == std::errc() && parsed.ptr == end) return {};
            return fmt::format("expected a whole number from 0 to {}, got \"{}\"", std::numeric_limits<uint64_t>::max(), Log::Printable(text));
        },
        "SEED");
}

CLI::Validator ArgumentChecks::WritableFile() {
    return CLI::Validator([](std::string& text) { return Files::WriteTargetProblem(text); }, "FILE");
}

CLI::Validator ArgumentChecks::NotEmpty(const std::string& what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string { return text.empty() ? fmt::format("expected {}, got \"\"", what) : std::string(); },
        "TEXT");
}

}  // namespace hb
