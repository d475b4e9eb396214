#pragma once

struct ImDrawList;

namespace hb {

class Scene;

// The guards as the developer overlay shows them in the world: each one's trigger volume, view
// cone, the two sight rays of its last look (green where they met the player, red where something
// stopped them, grey where they met nothing), its state above its head and where it is heading;
// and the noise of the player's recent steps, each a fading ring as wide as the guards hear it.
class GuardOverlay {
public:
    static void Draw(ImDrawList& list, int width, int height, Scene& scene);
};

}  // namespace hb
