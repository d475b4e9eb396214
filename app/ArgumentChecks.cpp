#include "app/ArgumentChecks.h"

#include "engine/data/NumberText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace hb {

namespace {
std::string Plain(double value) { return fmt::format("{:g}", value); }
}  // namespace

CLI::Validator ArgumentChecks::Number(double low, bool lowIncluded, double high, const std::string& unit) {
    std::string expected = lowIncluded
                               ? fmt::format("expected a number of {} from {} to {}", unit, Plain(low), Plain(high))
                               : fmt::format("expected a number of {} above {}, at most {}", unit, Plain(low), Plain(high));
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double value = 0.0;
            bool fits = ParseNumber(text, value) && (lowIncluded ? value >= low : value > low) && value <= high;
            return fits ? std::string() : fmt::format("{}, got \"{}\"", expected, text);
        },
        "NUMBER");
}

CLI::Validator ArgumentChecks::OneOf(std::vector<std::string> names) {
    std::string expected = fmt::format("expected {}", fmt::join(names, " or "));
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            std::string lower = text;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (std::find(names.begin(), names.end(), lower) == names.end())
                return fmt::format("{}, got \"{}\"", expected, text);
            text = lower;
            return {};
        },
        fmt::format("{}", fmt::join(names, "|")));
}

}  // namespace hb
