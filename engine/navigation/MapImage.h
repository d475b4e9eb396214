#pragma once

#include "engine/math/MathTypes.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hb {

// A picture of part of the world seen from above, north (+Z) up and east (+X) right, for the
// debug map. Shapes are given in world coordinates (their height is ignored) and painted over
// what is there, blended by their colour's alpha.
class MapImage {
public:
    struct Colour {
        uint8_t r = 0, g = 0, b = 0, a = 255;
    };

    // The rectangle from `min` to `max` on the ground (x and z), at `pixelsPerMetre`, with a
    // border of `marginPixels` all round.
    MapImage(const Vec2& min, const Vec2& max, float pixelsPerMetre, int marginPixels);

    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 ToPixel(const Vec3& world) const;
    Colour At(int x, int y) const;

    void Fill(Colour colour);
    // Any simple polygon, by the even-odd rule.
    void FillPolygon(const std::vector<Vec3>& outline, Colour colour);
    void DrawOutline(const std::vector<Vec3>& outline, Colour colour);
    void DrawLine(const Vec3& from, const Vec3& to, Colour colour);
    void FillCircle(const Vec3& centre, float radiusMetres, Colour colour);

    bool WritePng(const std::filesystem::path& file, std::string& error) const;

private:
    void Blend(int x, int y, Colour colour);
    void LinePixels(Vec2 from, Vec2 to, Colour colour);

    Vec2 min_;
    Vec2 max_;
    float pixelsPerMetre_;
    int margin_;
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;  // RGBA, row by row from the top
};

}  // namespace hb
