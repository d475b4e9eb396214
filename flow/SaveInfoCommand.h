#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>

namespace hb {

// `housebreak save-info FILE`: prints what a save file holds as JSON (exit code 0), or why it
// cannot be read, naming the file and the byte (exit code 1). Wrong arguments: usage, exit code 2.
class SaveInfoCommand {
public:
    static constexpr const char* kName = "save-info";

    // `arguments` are the ones after the command's name.
    static int Run(std::span<char* const> arguments, std::ostream& out, std::ostream& err);
    static int Show(const std::string& file, std::ostream& out, std::ostream& err);

private:
    // The file's bytes, at most one more than a save may hold; none, with `problem` set, when
    // the file is missing, a folder or cannot be opened.
    static std::optional<std::string> ReadBounded(const std::string& file, std::string& problem);
};

}  // namespace hb
