// The shadow of a straight wall's top edge on a flat floor is a straight line; drawn at the size
// players play at, the line may be soft but must not stair-step across the floor.
#include "engine/backend/gl/GlShadowMap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene.h"
#include "tests/render/GlTestWindow.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

namespace hb::test {
namespace {

float Brightness(const Screenshot& shot, int x, int y) {
    const uint8_t* p = &shot.pixels[(static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)) * 4];
    return (p[0] + p[1] + p[2]) / (3.0f * 255.0f);
}

class ShadowEdgeTest : public GlTestWindow {
protected:
    glm::ivec2 WindowSize() const override { return {1280, 720}; }

    // Screen position (pixels from the top-left) of a world point.
    static Vec2 OnScreen(const Screenshot& shot, const Vec3& world) {
        Mat4 viewProjection = RenderQueue::ViewProjection(*Camera::main(), float(shot.width) / float(shot.height));
        Vec4 clip = viewProjection * Vec4(world, 1.0f);
        Vec2 ndc = Vec2(clip) / clip.w;
        return Vec2((ndc.x * 0.5f + 0.5f) * float(shot.width), (0.5f - ndc.y * 0.5f) * float(shot.height));
    }

    // Where, along row `y` near `expected`, the floor turns from shadow to sunlit: the column at
    // which the brightness crosses halfway between the two, to a fraction of a pixel.
    static std::optional<float> EdgeInRow(const Screenshot& shot, int y, float expected, float shadow, float lit) {
        float half = 0.5f * (shadow + lit);
        int from = std::max(static_cast<int>(expected) - 40, 0);
        int to = std::min(static_cast<int>(expected) + 40, shot.width - 1);
        for (int x = to; x > from; --x) {
            float right = Brightness(shot, x, y);
            float left = Brightness(shot, x - 1, y);
            if (left < half && right >= half) return float(x - 1) + (half - left) / (right - left);
        }
        return std::nullopt;
    }

    // The wall's shadow edge as drawn: for each row it crosses, the column where the floor turns
    // sunlit. The sun throws the wall's top edge 2.18 m out across the floor; the camera looks
    // along it, so the edge runs slantwise over hundreds of rows.
    struct Edge {
        std::map<int, float> columnOfRow;
        float shadow = 0.0f;
        float lit = 0.0f;
    };

    // `turn` degrees to the right of the view along the wall.
    Edge LookAlongTheWall(float turn = 0.0f) {
        GameObject& eye = *runtime->scene().Find("Camera");
        eye.transform().SetRotation(Rotation::Euler(0.0f, turn, 0.0f) *
                                    Rotation::LookRotation(Vec3(2.0f, 0.0f, 8.0f) - eye.transform().position()));
        runtime->FixedRateFrame();
        Screenshot shot = Render();
        EXPECT_EQ(shot.width, 1280);

        Vec3 sun = runtime->scene().Find("Sun")->transform().forward();
        float edgeX = 3.0f * sun.x / -sun.y;
        auto level = [&](const Vec3& world) {
            Vec2 at = OnScreen(shot, world);
            return Brightness(shot, int(at.x), int(at.y));
        };
        Edge edge;
        edge.shadow = level(Vec3(edgeX * 0.5f, 0.0f, 6.0f));
        edge.lit = level(Vec3(edgeX + 1.5f, 0.0f, 6.0f));
        Vec2 near = OnScreen(shot, Vec3(edgeX, 0.0f, 2.0f));
        Vec2 far = OnScreen(shot, Vec3(edgeX, 0.0f, 10.0f));
        for (int y = int(far.y); y <= int(near.y); ++y) {
            float expected = far.x + (near.x - far.x) * (float(y) - far.y) / (near.y - far.y);
            if (auto x = EdgeInRow(shot, y, expected, edge.shadow, edge.lit)) edge.columnOfRow[y] = *x;
        }
        return edge;
    }

    // Where on the floor (y = 0) a point of the screen lies, with the view as it is now.
    static Vec3 OnFloor(const Vec2& pixel) {
        Mat4 inverse = glm::inverse(RenderQueue::ViewProjection(*Camera::main(), 1280.0f / 720.0f));
        Vec2 ndc((pixel.x + 0.5f) / 1280.0f * 2.0f - 1.0f, 1.0f - (pixel.y + 0.5f) / 720.0f * 2.0f);
        Vec4 nearPoint = inverse * Vec4(ndc, -1.0f, 1.0f);
        Vec4 farPoint = inverse * Vec4(ndc, 1.0f, 1.0f);
        Vec3 from = Vec3(nearPoint) / nearPoint.w;
        Vec3 to = Vec3(farPoint) / farPoint.w;
        return from + (to - from) * (from.y / (from.y - to.y));
    }

    // The edge laid back onto the floor: its x at each z, for the view as it is now.
    static std::map<float, float> FloorEdge(const Edge& edge) {
        std::map<float, float> xOfZ;
        for (const auto& [row, column] : edge.columnOfRow) {
            Vec3 at = OnFloor(Vec2(column, float(row)));
            xOfZ[at.z] = at.x;
        }
        return xOfZ;
    }
};

// The same edge drawn with a shadow map four times finer over the same ground is the reference: a
// texel of the shipped map drawn as a stair would put the edge off the reference's by its width.
TEST_F(ShadowEdgeTest, AWallsShadowEdgeKeepsWithinTwoPixelsOfAFourTimesFinerShadowMap) {
    ASSERT_TRUE(runtime->LoadSceneNow(Fixture("render/WallShadow.json").string()));
    Edge drawn = LookAlongTheWall();
    renderer->SetShadowMapSize(4 * GlShadowMap::kSize);
    Edge reference = LookAlongTheWall();
    ASSERT_GT(drawn.lit - drawn.shadow, 0.15f) << "the floor beside the wall is in shadow";
    ASSERT_GT(reference.columnOfRow.size(), 150u);

    size_t compared = 0;
    float worst = 0.0f;
    int worstRow = 0;
    for (const auto& [row, column] : reference.columnOfRow) {
        auto found = drawn.columnOfRow.find(row);
        ASSERT_NE(found, drawn.columnOfRow.end()) << "no edge in row " << row << " where the reference has one";
        ++compared;
        if (float off = std::abs(found->second - column); off > worst) {
            worst = off;
            worstRow = row;
        }
    }
    EXPECT_LE(worst, 2.0f) << "in row " << worstRow << " of " << compared;
}

// The shadow map keeps what stands still from frame to frame; a wall that moves takes its shadow
// along, while it moves and once it stands again, and leaves no shadow where it stood.
TEST_F(ShadowEdgeTest, AWallThatMovesTakesItsShadowAlong) {
    ASSERT_TRUE(runtime->LoadSceneNow(Fixture("render/WallShadow.json").string()));
    Edge before = LookAlongTheWall();
    Vec3 sun = runtime->scene().Find("Sun")->transform().forward();
    float reach = 3.0f * sun.x / -sun.y;
    const Vec3 oldShade(reach * 0.5f, 0.0f, 6.0f);
    const Vec3 newShade(-3.0f + reach * 0.5f, 0.0f, 6.0f);
    float middle = 0.5f * (before.shadow + before.lit);
    Transform& wall = runtime->scene().Find("Wall")->transform();
    for (int frame = 0; frame < 4; ++frame) {
        if (frame < 2) wall.SetPosition(wall.position() - Vec3(1.5f, 0.0f, 0.0f));
        runtime->FixedRateFrame();
        Screenshot shot = Render();
        auto level = [&](const Vec3& world) {
            Vec2 at = OnScreen(shot, world);
            return Brightness(shot, int(at.x), int(at.y));
        };
        EXPECT_GT(level(oldShade), middle) << "frame " << frame << ": a shadow is left where the wall stood";
        EXPECT_LT(level(newShade), middle) << "frame " << frame << ": the wall's shadow did not follow it";
    }
}

// As the camera turns, the shadow map follows what it looks at, but in whole texels: a shadow
// standing on the floor stays where it is instead of shimmering by up to a texel with every turn.
// Compared on the near half of the edge, where a pixel covers less floor than the shimmer would.
TEST_F(ShadowEdgeTest, AShadowStaysPutOnTheFloorWhileTheCameraTurns) {
    constexpr float kNearHalf = 6.0f;
    constexpr float kTexel = 2.0f * GlShadowMap::kHalfExtent / float(GlShadowMap::kSize);
    ASSERT_TRUE(runtime->LoadSceneNow(Fixture("render/WallShadow.json").string()));
    std::map<float, float> before = FloorEdge(LookAlongTheWall());
    ASSERT_GT(before.size(), 150u);
    for (float turn : {0.3f, 0.8f, 1.7f, -1.1f}) {
        std::map<float, float> after = FloorEdge(LookAlongTheWall(turn));
        float worst = 0.0f;
        size_t compared = 0;
        for (const auto& [z, x] : after) {
            if (z > kNearHalf) continue;
            auto above = before.lower_bound(z);
            if (above == before.begin() || above == before.end()) continue;
            auto below = std::prev(above);
            float share = (z - below->first) / (above->first - below->first);
            worst = std::max(worst, std::abs(x - (below->second + (above->second - below->second) * share)));
            ++compared;
        }
        EXPECT_GT(compared, 50u) << "turned " << turn << " degrees";
        EXPECT_LT(worst, 0.5f * kTexel) << "turned " << turn << " degrees: the edge moved on the floor";
    }
}

// Each row's crossing must lie within 2 pixels of the straight line fitted through them all: a
// shadow-map texel drawn as a stair is wider.
TEST_F(ShadowEdgeTest, AWallsShadowEdgeIsAStraightLineWithoutStairSteps) {
    ASSERT_TRUE(runtime->LoadSceneNow(Fixture("render/WallShadow.json").string()));
    Edge drawn = LookAlongTheWall();
    ASSERT_GT(drawn.lit - drawn.shadow, 0.15f) << "the floor beside the wall is in shadow";
    std::vector<Vec2> edge;
    for (const auto& [row, column] : drawn.columnOfRow) edge.emplace_back(column, float(row));
    ASSERT_GT(edge.size(), 150u);
    // Least squares x = a y + b.
    double n = double(edge.size()), sy = 0, sx = 0, syy = 0, sxy = 0;
    for (const Vec2& p : edge) {
        sy += p.y;
        sx += p.x;
        syy += double(p.y) * p.y;
        sxy += double(p.x) * p.y;
    }
    double a = (n * sxy - sy * sx) / (n * syy - sy * sy);
    double b = (sx - a * sy) / n;
    double worst = 0.0;
    for (const Vec2& p : edge) worst = std::max(worst, std::abs(p.x - (a * p.y + b)));
    EXPECT_LE(worst, 2.0) << "over " << edge.size() << " rows";
}

}  // namespace
}  // namespace hb::test
