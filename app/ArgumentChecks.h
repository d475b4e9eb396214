#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace hb {

// Checks of command-line values that say what is expected in the player's terms. CLI11's own
// range checks let "nan" through (every comparison with it is false) and print the limits of a
// double in full.
class ArgumentChecks {
public:
    // A finite number above `low` (or from `low` when `lowIncluded`) and at most `high`, in `unit`.
    static CLI::Validator Number(double low, bool lowIncluded, double high, const std::string& unit);
    // One of `names`, ignoring case; the value is rewritten in lower case.
    static CLI::Validator OneOf(std::vector<std::string> names);
};

}  // namespace hb
