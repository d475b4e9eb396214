#pragma once

#include "app/CommandLine.h"

namespace CLI {
class App;
}

namespace hb {

// `housebreak check [--scene NAME]`: loads every scene of the build list (or the one named) with
// no window and prints each problem of its content as one line naming the file and the object
// path or JSON pointer: what does not load (missing templates, assets, clips, materials, event
// targets), what the wiring check reports, and what ContentCheck finds. Exit code 0 when all is
// well, 1 when there is any problem, 2 for bad arguments.
class CheckCommand {
public:
    static constexpr const char* kName = "check";

    static void AddTo(CLI::App& app, CommandLine& options);
    static int Run(const CommandLine& options);
};

}  // namespace hb
