#pragma once

#include <string>
#include <vector>

namespace hb {

// Checks Detour tile data before Detour sees it. Detour trusts its tile data completely: it
// follows vertex, neighbour, detail and bounding-volume indices without a bounds check and does
// arithmetic on every coordinate. Data read back from the data folder may have been changed by
// anyone, so every field that Detour follows is checked here: the counts against the size, the
// bounds and coordinates for finite values, each index against what it indexes.
class NavMeshTileCheck {
public:
    // "" when the data holds together; otherwise what is wrong with it.
    static std::string Problem(const std::vector<unsigned char>& data);
};

}  // namespace hb
