// The game's state cues still read for players with red-green colour blindness: the pictures are
// passed through the protanopia and deuteranopia simulations (Machado, Oliveira and Fernandes
// 2009, full severity, on linear RGB) and two states must still differ in brightness and in
// shape, not only in hue.
#include "ai/EnemyStatesManager.h"
#include "ai/HeatCell.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "flow/LevelManager.h"
#include "tests/render/GlTestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace hb::test::colour_cues {

using Matrix = std::array<std::array<double, 3>, 3>;

struct Vision {
    const char* name;
    Matrix matrix;
};

const std::array<Vision, 3> kVisions{{
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
}};

double Linear(int srgb) {
    double c = srgb / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Encoded(double linear) { return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055; }

// A colour as a vision sees it, in linear RGB.
using SeenColour = std::array<double, 3>;

SeenColour SeenAs(const Vision& vision, int r, int g, int b) {
    std::array<double, 3> in{Linear(r), Linear(g), Linear(b)};
    SeenColour out{};
    for (size_t row = 0; row < 3; ++row)
        for (size_t column = 0; column < 3; ++column) out[row] += vision.matrix[row][column] * in[column];
    for (double& channel : out) channel = std::clamp(channel, 0.0, 1.0);
    return out;
}

double Luminance(const SeenColour& colour) { return 0.2126 * colour[0] + 0.7152 * colour[1] + 0.0722 * colour[2]; }

// How far apart two seen colours look, on the display's own (encoded) scale of 0..1 a channel.
double ColourDistance(const SeenColour& a, const SeenColour& b) {
    double sum = 0.0;
    for (size_t i = 0; i < 3; ++i) sum += std::pow(Encoded(a[i]) - Encoded(b[i]), 2);
    return std::sqrt(sum);
}

// A part of a picture as one vision sees it, row by row from its top-left corner.
using Seen = std::vector<SeenColour>;

using PixelAt = std::function<std::array<int, 3>(int x, int y)>;

Seen See(const Vision& vision, const PixelAt& pixel, int left, int top, int width, int height) {
    Seen seen;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            std::array<int, 3> rgb = pixel(x, y);
            seen.push_back(SeenAs(vision, rgb[0], rgb[1], rgb[2]));
        }
    return seen;
}

double MeanDifference(const Seen& a, const Seen& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::abs(Luminance(a[i]) - Luminance(b[i]));
    return sum / static_cast<double>(a.size());
}

// The shape: the pixels that stand out from the part's background, its top-left corner, by any
// difference the vision sees (of hue or of brightness).
std::vector<bool> Shape(const Seen& seen) {
    std::vector<bool> shape;
    for (const SeenColour& colour : seen) shape.push_back(ColourDistance(colour, seen.front()) > 0.08);
    return shape;
}

// The share of pixels where the two shapes differ.
double ShapeDifference(const Seen& a, const Seen& b) {
    std::vector<bool> first = Shape(a);
    std::vector<bool> second = Shape(b);
    int differ = 0;
    for (size_t i = 0; i < first.size(); ++i) differ += first[i] != second[i] ? 1 : 0;
    return differ / static_cast<double>(first.size());
}

struct Apart {
    double brightness;  // the least mean difference of luminance
    double shape;       // the least share of pixels that belong to one state's shape and not the other's
};

// Every vision tells the two states apart by brightness and by shape.
void ExpectStatesApart(const std::string& what, const PixelAt& before, const PixelAt& after, int left, int top,
                       int width, int height, Apart least) {
    for (const Vision& vision : kVisions) {
        SCOPED_TRACE(what + ", " + vision.name);
        Seen first = See(vision, before, left, top, width, height);
        Seen second = See(vision, after, left, top, width, height);
        EXPECT_GT(MeanDifference(first, second), least.brightness) << "the states differ in brightness";
        EXPECT_GT(ShapeDifference(first, second), least.shape) << "the states differ in shape";
    }
}

PixelAt Pixels(const Screenshot& shot) {
    return [&shot](int x, int y) {
        size_t at = (static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)) * 4;
        return std::array<int, 3>{shot.pixels[at], shot.pixels[at + 1], shot.pixels[at + 2]};
    };
}

// The first house's HUD at the canvas's own size, so that a canvas unit is a pixel.
class HudCuesTest : public GlTestWindow {
protected:
    glm::ivec2 WindowSize() const override { return {1280, 720}; }

    void StartLevel() {
        Log::SetConsoleEnabled(false);
        ASSERT_TRUE(runtime->LoadSceneNow("House01Scene"));
        runtime->RunFor(1.0);
    }
};

// The light sits 234 canvas units from the left and 26 from the top, 28 square; the part looked
// at holds the square and the diamond and stops short of the hint text to its right. The alarm
// count is the 80 x 48 box left of it.
constexpr int kLightLeft = 224;
constexpr int kLightTop = 18;
constexpr int kLightSize = 44;

TEST_F(HudCuesTest, TheDetectionLightAndTheAlarmCountChangeShapeNotOnlyColour) {
    if (!runtime) return;
    StartLevel();
    Screenshot unseen = Render();

    std::vector<EnemyStatesManager*> guards = FindObjectsOfType<EnemyStatesManager>();
    ASSERT_FALSE(guards.empty());
    guards.front()->ToAlert(guards.front()->transform().position());
    runtime->RunFor(0.3);
    Screenshot detected = Render();
    ExpectStatesApart("the detection light", Pixels(unseen), Pixels(detected), kLightLeft, kLightTop, kLightSize,
                      kLightSize, {0.02, 0.1});

    ASSERT_TRUE(LevelManager::Instance());
    LevelManager::Instance()->SoundTheAlarm();
    runtime->RunFor(0.3);
    Screenshot alarmed = Render();
    // A digit changes: little light moves, but its shape is plain.
    ExpectStatesApart("the alarm count", Pixels(detected), Pixels(alarmed), 144, 16, 64, 48, {0.002, 0.01});
}

TEST(HeatMapCuesTest, EachCountOfGuardsSeeingHasItsOwnMarkAndBrightness) {
    constexpr float kCell = 0.5f;
    constexpr float kPixelsPerMetre = 20.0f;  // the map's own scale
    std::array<MapImage, HeatCell::kMostCounted + 1> cells{
        MapImage({0, 0}, {kCell, kCell}, kPixelsPerMetre, 0), MapImage({0, 0}, {kCell, kCell}, kPixelsPerMetre, 0),
        MapImage({0, 0}, {kCell, kCell}, kPixelsPerMetre, 0), MapImage({0, 0}, {kCell, kCell}, kPixelsPerMetre, 0)};
    for (int seeing = 0; seeing <= HeatCell::kMostCounted; ++seeing) {
        cells[static_cast<size_t>(seeing)].Fill({24, 24, 28, 255});
        HeatCell::Paint(cells[static_cast<size_t>(seeing)], kCell / 2, kCell / 2, kCell, seeing);
    }
    auto pixels = [&](int seeing) -> PixelAt {
        const MapImage& image = cells[static_cast<size_t>(seeing)];
        return [&image](int x, int y) {
            MapImage::Colour colour = image.At(x, y);
            return std::array<int, 3>{colour.r, colour.g, colour.b};
        };
    };
    int size = cells[0].width();
    ASSERT_GE(size, 8);
    for (int a = 0; a <= HeatCell::kMostCounted; ++a)
        for (int b = a + 1; b <= HeatCell::kMostCounted; ++b)
            ExpectStatesApart("seen by " + std::to_string(a) + " and by " + std::to_string(b), pixels(a), pixels(b), 0,
                              0, size, size, {0.02, 0.05});
}

}  // namespace hb::test::colour_cues
