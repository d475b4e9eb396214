#pragma once

#include "engine/navigation/MapImage.h"

namespace hb {

// One square of the map's sight heat picture (SightCoverage counts the guards), painted by how many guards can see a player standing there:
// a colour that darkens as more guards see (green, yellow, orange, red), and a mark that tells
// the counts apart without the colour, for players who cannot tell red from green: none for no
// guard, one stroke ("/") for one, a cross for two, a cross in a box for three or more.
class HeatCell {
public:
    static constexpr int kMostCounted = 3;

    static void Paint(MapImage& image, float x, float z, float size, int seeing);
};

}  // namespace hb
