#pragma once

#include "app/CommandLine.h"

namespace CLI {
class App;
}

namespace hb {

// `housebreak map --scene NAME -o FILE.png [--scale PIXELS_PER_METRE]`: loads a scene with no
// window and draws it from above: its static colliders (grey, lighter the higher they reach),
// then its nav mesh (blue on the lowest floor shading to green on the highest, each polygon
// outlined). Exit code 0 when the picture is written, 2 for bad arguments (a scene name that is
// not in the build list among them), 1 when the scene does not load or the file cannot be written.
class MapCommand {
public:
    static void AddTo(CLI::App& app, CommandLine& options);
    static int Run(const CommandLine& options);
};

}  // namespace hb
