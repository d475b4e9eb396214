/*
 * Paints world shapes into an RGBA buffer in memory and saves it as a PNG. ToPixel converts the
 * points, polygons and circles are filled row by row, and lines are stepped pixel by pixel. They
 * all end in Blend, which drops pixels outside the picture. Fill overwrites everything, so it
 * belongs before the shapes.
 */
#include "engine/navigation/MapImage.h"

#include "engine/files/Files.h"

#include <algorithm>
#include <cmath>

// Static, so that no other user of stb_image_write in the program clashes with these symbols.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace hb {

namespace {
// Keeps a mistaken scale from asking for gigabytes.
constexpr int kMaxSide = 8192;
}  // namespace

MapImage::MapImage(const Vec2& min, const Vec2& max, float pixelsPerMetre, int marginPixels)
    : min_(min), max_(max), pixelsPerMetre_(pixelsPerMetre), margin_(std::max(0, marginPixels)) {
    // A reversed rectangle counts as empty, which leaves just the border.
    Vec2 size = glm::max(max_ - min_, Vec2(0.0f)) * pixelsPerMetre_;
    // 10 m at 4 pixels per metre with a margin of 8 gives 40 + 16 = 56. Past kMaxSide the scale
    // stays the same and the picture is cut off at the right and the bottom.
    width_ = std::clamp(static_cast<int>(std::ceil(size.x)) + 2 * margin_, 1, kMaxSide);
    height_ = std::clamp(static_cast<int>(std::ceil(size.y)) + 2 * margin_, 1, kMaxSide);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

Vec2 MapImage::ToPixel(const Vec3& world) const {
    // Rows count downwards while +Z points up, so z is measured from the top edge: with max z 20,
    // margin 8 and scale 4, z = 15 lands on row 8 + 5 * 4 = 28.
    return {static_cast<float>(margin_) + (world.x - min_.x) * pixelsPerMetre_,
            static_cast<float>(margin_) + (max_.y - world.z) * pixelsPerMetre_};
}

MapImage::Colour MapImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void MapImage::Blend(int x, int y, Colour colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    float alpha = colour.a / 255.0f;
    auto mix = [alpha](uint8_t under, uint8_t over) {
        return static_cast<uint8_t>(std::lround(under + (over - under) * alpha));
    };
    p[0] = mix(p[0], colour.r);
    p[1] = mix(p[1], colour.g);
    p[2] = mix(p[2], colour.b);
    // Keeping the larger alpha lets a faint shape tint an opaque background without making it
    // transparent.
    p[3] = static_cast<uint8_t>(std::max<int>(p[3], colour.a));
}

void MapImage::Fill(Colour colour) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = colour.r;
        pixels_[i + 1] = colour.g;
        pixels_[i + 2] = colour.b;
        pixels_[i + 3] = colour.a;
    }
}

void MapImage::FillPolygon(const std::vector<Vec3>& outline, Colour colour) {
    if (outline.size() < 3) return;
    std::vector<Vec2> points;
    for (const Vec3& point : outline) points.push_back(ToPixel(point));
    float top = points[0].y, bottom = points[0].y;
    for (const Vec2& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Rows are clipped to the picture, so a shape reaching far outside costs no extra rows.
    int firstRow = std::max(0, static_cast<int>(std::floor(top)));
    int lastRow = std::min(height_ - 1, static_cast<int>(std::ceil(bottom)));
    std::vector<float> crossings;
    for (int row = firstRow; row <= lastRow; ++row) {
        float y = static_cast<float>(row) + 0.5f;  // pixel centres
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const Vec2& a = points[i];
            const Vec2& b = points[(i + 1) % points.size()];
            // Skips edges that do not cross this row's centre line. Counting a.y == y on one side
            // only makes an outline passing through a corner cross once, and it rules out level
            // edges, so the division below is never by zero.
            if ((a.y <= y) == (b.y <= y)) continue;
            crossings.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        // Sorted crossings alternate between entering and leaving the shape, so each pair bounds a
        // filled run.
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // A pixel is painted when its centre lies in the run: from 2.3 to 5.6 that is pixels 2
            // to 5.
            int from = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5f)));
            int to = std::min(width_ - 1, static_cast<int>(std::floor(crossings[i + 1] - 0.5f)));
            for (int x = from; x <= to; ++x) Blend(x, row, colour);
        }
    }
}

void MapImage::LinePixels(Vec2 from, Vec2 to, Colour colour) {
    Vec2 delta = to - from;
    // One step per pixel along the longer axis leaves no gaps, and the minimum of 1 avoids
    // dividing by zero for a single point.
    int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(delta.x), std::abs(delta.y)))));
    // Bounds the work for lines whose ends lie far outside the picture.
    steps = std::min(steps, 4 * kMaxSide);
    for (int i = 0; i <= steps; ++i) {
        Vec2 p = from + delta * (static_cast<float>(i) / static_cast<float>(steps));
        Blend(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), colour);
    }
}

void MapImage::DrawLine(const Vec3& from, const Vec3& to, Colour colour) {
    LinePixels(ToPixel(from), ToPixel(to), colour);
}

void MapImage::DrawOutline(const std::vector<Vec3>& outline, Colour colour) {
    // The modulo joins the last point back to the first.
    for (size_t i = 0; i < outline.size(); ++i) DrawLine(outline[i], outline[(i + 1) % outline.size()], colour);
}

void MapImage::FillCircle(const Vec3& centre, float radiusMetres, Colour colour) {
    // The circle is drawn as a polygon with corners 15 degrees apart.
    constexpr int kSides = 24;
    std::vector<Vec3> outline;
    for (int i = 0; i < kSides; ++i) {
        float angle = 6.2831853f * static_cast<float>(i) / kSides;
        outline.push_back(centre + Vec3(std::cos(angle), 0.0f, std::sin(angle)) * radiusMetres);
    }
    FillPolygon(outline, colour);
}

bool MapImage::WritePng(const std::filesystem::path& file, std::string& error) const {
    std::string png;
    // The encoder takes a plain function pointer, so the lambda captures nothing and gets the
    // string through context.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    // The picture is encoded in memory first, so a failed encoding never touches the file. Rows
    // have no padding, hence the stride of width_ * 4.
    if (!stbi_write_png_to_func(append, &png, width_, height_, 4, pixels_.data(), width_ * 4)) {
        error = "cannot encode the picture as PNG";
        return false;
    }
    if (!Files::WriteAtomic(file, png)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace hb
