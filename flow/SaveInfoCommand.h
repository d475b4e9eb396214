#pragma once

#include <iosfwd>
#include <span>

namespace hb {

// `housebreak save-info FILE`: prints what a save file holds as JSON (exit code 0), or why it
// cannot be read, naming the file and the byte (exit code 1). Wrong arguments: usage, exit code 2.
class SaveInfoCommand {
public:
    static constexpr const char* kName = "save-info";

    // `arguments` are the ones after the command's name.
    static int Run(std::span<char* const> arguments, std::ostream& out, std::ostream& err);
};

}  // namespace hb
