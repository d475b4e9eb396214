#pragma once

#include <string>
#include <string_view>

namespace hb {

// Text from outside the game's own data (file names, the command line) may hold any bytes, but
// JSON text must be UTF-8. Valid makes it so, replacing each byte that does not belong to a
// well-formed sequence with U+FFFD.
class Utf8 {
public:
    static bool IsValid(std::string_view text);
    static std::string Valid(std::string_view text);

private:
    // The length of the well-formed sequence starting at `at`, or 0.
    static size_t SequenceAt(std::string_view text, size_t at);
};

}  // namespace hb
