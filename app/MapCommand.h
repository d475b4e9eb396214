#pragma once

#include "app/CommandLine.h"

namespace CLI {
class App;
}

namespace hb {

// `housebreak map --scene NAME|--level N [-o FILE.png] [--heat FILE.png] [--scale PIXELS_PER_METRE]`:
// loads a scene (or starts a level as the level selection would) with no window and draws it
// from above: its static colliders (grey, lighter the higher they reach), then its nav mesh
// (blue on the lowest floor shading to green on the highest, each polygon outlined). The heat
// picture colours the floor by how many guards see a player there over one cycle of their
// routes (SightCoverage): green for none, yellow, orange, red for three or more. Exit code 0 when the picture is written, 2 for bad arguments (a scene name that is
// not in the build list among them), 1 when the scene does not load or the file cannot be written.
class MapCommand {
public:
    static void AddTo(CLI::App& app, CommandLine& options);
    static int Run(const CommandLine& options);
};

}  // namespace hb
