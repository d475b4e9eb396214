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
    // A whole number from 0 to 2^64 - 1, written in decimal digits only: CLI11 reads "-1" and
    // numbers beyond 64 bits as the largest one.
    static CLI::Validator Seed();
    // A file the game may write: missing or a regular file (see Files::WriteTargetProblem).
    static CLI::Validator WritableFile();
    // Any text but the empty one.
    static CLI::Validator NotEmpty(const std::string& what);
};

}  // namespace hb
