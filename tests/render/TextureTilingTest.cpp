#include "engine/data/AssetDatabase.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace hb::test {
namespace {

// Mean colour difference between column (or row) a and b of a picture, 0..255.
double LineDifference(const Texture2D& picture, int a, int b, bool columns) {
    const std::vector<uint8_t>& pixels = picture.pixels();
    int length = columns ? picture.height() : picture.width();
    double sum = 0.0;
    for (int i = 0; i < length; ++i) {
        size_t first = static_cast<size_t>(columns ? i * picture.width() + a : a * picture.width() + i) * 4;
        size_t second = static_cast<size_t>(columns ? i * picture.width() + b : b * picture.width() + i) * 4;
        for (size_t c = 0; c < 3; ++c) sum += std::abs(int(pixels[first + c]) - int(pixels[second + c]));
    }
    return sum / (length * 3.0);
}

// Mean colour of `count` lines from `first`, over the three channels.
double LinesMean(const Texture2D& picture, int first, int count, bool columns) {
    const std::vector<uint8_t>& pixels = picture.pixels();
    int length = columns ? picture.height() : picture.width();
    double sum = 0.0;
    for (int line = first; line < first + count; ++line)
        for (int i = 0; i < length; ++i) {
            size_t at = static_cast<size_t>(columns ? i * picture.width() + line : line * picture.width() + i) * 4;
            sum += pixels[at] + pixels[at + 1] + pixels[at + 2];
        }
    return sum / (count * length * 3.0);
}

// The shipped textures that surfaces tile: where one tile meets the next (the last line beside the
// first) the picture changes no more than between the lines inside it, so no seam, band or
// border shows at every tile.
TEST(TextureTilingTest, TiledTexturesContinueAcrossTheirEdges) {
    for (const char* name : {"Carpet.png", "Concrete.png", "Planks.png", "Tiles.png", "Wallpaper.png"}) {
        std::string error;
        auto picture = Texture2D::LoadImage(AssetDatabase::DefaultRoot() / "textures" / name, error);
        ASSERT_TRUE(picture) << error;
        for (bool columns : {true, false}) {
            int size = columns ? picture->width() : picture->height();
            double inside = 0.0;
            for (int i = 0; i + 1 < size; ++i) inside = std::max(inside, LineDifference(*picture, i, i + 1, columns));
            EXPECT_LE(LineDifference(*picture, size - 1, 0, columns), inside + 1.0)
                << name << (columns ? " across its left and right edges" : " across its top and bottom edges");
            // No frame: the outer lines look like lines half a picture in (a like place in
            // every pattern of 8 or 16 pixels), or a border would draw a grid over the surface.
            int half = size / 2;
            EXPECT_NEAR(LinesMean(*picture, 0, 4, columns), LinesMean(*picture, half, 4, columns), 8.0) << name;
            EXPECT_NEAR(LinesMean(*picture, size - 4, 4, columns), LinesMean(*picture, half - 4, 4, columns), 8.0) << name;
        }
    }
}

}  // namespace
}  // namespace hb::test
