#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "tests/render/GlTestWindow.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hb::test {
namespace {

// Pixels are four bytes each, in rows from the top; the fourth byte is ignored and the others are
// scaled to 0..1. The index is worked out in size_t so that large pictures do not overflow int.
// Coordinates are not checked, so callers must stay inside the picture.
Vec3 PixelAt(const Screenshot& shot, int x, int y) {
    const uint8_t* p = &shot.pixels[(static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)) * 4];
    return Vec3(p[0], p[1], p[2]) / 255.0f;
}

// The mean colour of a block of pixels (from the top-left).
Vec3 MeanColour(const Screenshot& shot, int x0, int y0, int x1, int y1) {
    Vec3 sum(0.0f);
    // The right and bottom edges are left out, so x1 and y1 may equal the picture's size. The
    // block must hold at least one pixel, as their number is the divisor.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += PixelAt(shot, x, y);
    return sum / static_cast<float>((x1 - x0) * (y1 - y0));
}

class SceneRenderTest : public GlTestWindow {
protected:
    void Load(const char* fixture, int frames) {
        ASSERT_TRUE(runtime->LoadSceneNow(Fixture(fixture).string()));
        for (int i = 0; i < frames; ++i) runtime->FixedRateFrame();
    }
};

TEST_F(SceneRenderTest, ThePlayerStandsNearTheCentreBelowTheAimPoint) {
    Load("render/House.json", 15);
    Screenshot with = Render();
    auto* rig = runtime->scene().Find("Player")->GetComponent<RigRenderer>();
    ASSERT_NE(rig, nullptr);
    // Only the drawing is switched off; no frame runs in between, so the camera and everything
    // else stay where they were.
    rig->SetEnabled(false);
    Screenshot without = Render();

    // The player's pixels are those that change when the player is not drawn.
    double sumX = 0.0;
    double sumY = 0.0;
    int count = 0;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x)
            if (glm::length(PixelAt(with, x, y) - PixelAt(without, x, y)) > 0.1f) {
                sumX += x;
                sumY += y;
                ++count;
            }
    // On a 640 x 360 picture this asks for more than 2304 changed pixels. It also keeps the
    // divisions below from dividing by zero.
    ASSERT_GT(count, with.width * with.height / 100) << "the player covers a fair part of the picture";
    double centreX = sumX / count / with.width;
    // Rows count from the top, so a value above 0.5 lies in the lower half.
    double centreY = sumY / count / with.height;
    EXPECT_NEAR(centreX, 0.5, 0.12);
    EXPECT_GT(centreY, 0.5) << "below the aim point at the screen's centre";
    EXPECT_LT(centreY, 0.9);
}

TEST_F(SceneRenderTest, FogTurnsFarSurfacesTowardsTheFogColourAndLeavesNearOnesAlmostAlone) {
    Load("render/House.json", 3);
    Vec3 fog = Vec3(RenderSettings::fogColor());
    Screenshot fogged = Render();
    RenderSettings::SetFog(false);
    Screenshot clear = Render();

    // Through the doorway, the far tiled wall 27 m away; at the bottom, the floor at the feet.
    int w = fogged.width;
    int h = fogged.height;
    // Percentages are multiplied before dividing to keep the integers precise: at 640 x 360 this
    // block covers x 300 to 338 and y 180 to 207.
    auto farFogged = MeanColour(fogged, w * 47 / 100, h * 50 / 100, w * 53 / 100, h * 58 / 100);
    auto farClear = MeanColour(clear, w * 47 / 100, h * 50 / 100, w * 53 / 100, h * 58 / 100);
    auto nearFogged = MeanColour(fogged, w * 80 / 100, h * 94 / 100, w * 95 / 100, h);
    auto nearClear = MeanColour(clear, w * 80 / 100, h * 94 / 100, w * 95 / 100, h);
    EXPECT_LT(glm::length(farFogged - fog), glm::length(farClear - fog) * 0.6f);
    EXPECT_GT(glm::length(farFogged - farClear), 2.0f * glm::length(nearFogged - nearClear));
}

TEST_F(SceneRenderTest, AButtonIsDrawnWhereItCatchesThePointer) {
    Load("ui/Menu.json", 1);
    Screenshot shot = Render();
    // The Play button: canvas units scaled by 1 on a 640 x 360 screen, so 200 x 50 centred 40 up.
    Vec3 button = PixelAt(shot, shot.width / 2 + 90, shot.height / 2 - 40 - 20);
    EXPECT_NEAR(button.x, 0.2f, 0.03f);
    EXPECT_NEAR(button.y, 0.5f, 0.03f);
    EXPECT_NEAR(button.z, 0.3f, 0.03f);
    Vec3 background = PixelAt(shot, 10, shot.height / 2);
    EXPECT_NEAR(background.z, 0.16f, 0.03f);
    // The label's letters are drawn over the button's middle.
    bool light = false;
    // Scans one row across the label. The button's own red is about 0.2, so a red above 0.8 can
    // only come from a letter.
    for (int x = shot.width / 2 - 60; x < shot.width / 2 + 60; ++x)
        light = light || PixelAt(shot, x, shot.height / 2 - 40).x > 0.8f;
    EXPECT_TRUE(light);
}

// Inverts the camera image through a material whose float the shader reads by name, while on.
class InvertEffect : public ImageEffect {
    HB_TYPE(InvertEffect, ImageEffect)

public:
    std::shared_ptr<Material> material = std::make_shared<Material>();
    bool on = true;
    int runs = 0;
    void OnRenderImage(const RenderTexture& source, const RenderTexture& destination) override {
        ++runs;
        Graphics::Blit(source, destination, material.get());
    }
    bool active() const override { return on; }
};

HB_REGISTER(InvertEffect);

TEST_F(SceneRenderTest, AnImageEffectRewritesTheCameraImage) {
    Load("render/Room.json", 1);
    Screenshot plain = Render();
    GameObject* camera = runtime->scene().Find("Camera");
    camera->AddComponent<ImageEffect>();
    Screenshot copied = Render();
    // Drawn into the effect's target instead of the window, a pixel on the seam between two mip
    // levels of a texture (read one level at a time on a software rasteriser) may take the other
    // level: a few pixels may differ by a little more than rounding.
    int largest = 0;
    int beyondRounding = 0;
    for (size_t i = 0; i < plain.pixels.size(); ++i) {
        int difference = std::abs(copied.pixels[i] - plain.pixels[i]);
        largest = std::max(largest, difference);
        if (difference > 2) ++beyondRounding;
    }
    EXPECT_LE(beyondRounding, 4 * 4) << "the default effect copies the image";
    EXPECT_LE(largest, 12) << "the default effect copies the image";

    auto* invert = static_cast<InvertEffect*>(camera->AddComponent(InvertEffect::StaticType()));
    invert->material->shader = Fixture("render/Invert.frag").string();
    invert->material->SetFloat("_EffectAmount", 1.0f);
    Screenshot inverted = Render();
    for (size_t i = 0; i < plain.pixels.size(); i += 4 * 997)
        EXPECT_NEAR(inverted.pixels[i], 255 - plain.pixels[i], 2) << "at byte " << i;

    // Idle, it is not run at all, and the image is the scene's.
    invert->on = false;
    int runs = invert->runs;
    camera->GetComponent<ImageEffect>()->SetEnabled(false);
    Screenshot idle = Render();
    EXPECT_EQ(invert->runs, runs);
    EXPECT_EQ(idle.pixels, plain.pixels);
}

// A slab held above the floor under a sun straight overhead darkens the floor beneath it, and
// only there: the slab is drawn well above the shaded spot, so only its shadow can darken it.
TEST_F(SceneRenderTest, TheSunCastsAShadowOfWhatStandsInItsWay) {
    Load("render/Room.json", 1);
    runtime->scene().Find("Sun")->transform().SetRotation(Rotation::Euler(90.0f, 0.0f, 0.0f));
    Screenshot open = Render();
    GameObject& slab = runtime->scene().CreateObject("Slab");
    slab.transform().SetPosition(Vec3(2.5f, 2.0f, 9.0f));
    slab.AddComponent<MeshRenderer>()->size = Vec3(1.2f, 0.1f, 1.2f);
    Screenshot shaded = Render();

    auto onScreen = [&](const Vec3& world) {
        Mat4 viewProjection = RenderQueue::ViewProjection(*Camera::main(), float(open.width) / float(open.height));
        Vec4 clip = viewProjection * Vec4(world, 1.0f);
        Vec2 ndc = Vec2(clip) / clip.w;
        return glm::ivec2(int((ndc.x * 0.5f + 0.5f) * open.width), int((0.5f - ndc.y * 0.5f) * open.height));
    };
    glm::ivec2 under = onScreen(Vec3(2.5f, 0.0f, 9.0f));
    glm::ivec2 aside = onScreen(Vec3(-1.0f, 0.0f, 9.0f));
    auto block = [](const Screenshot& shot, glm::ivec2 at) { return MeanColour(shot, at.x - 3, at.y - 3, at.x + 3, at.y + 3); };
    float lit = glm::length(block(open, under));
    EXPECT_LT(glm::length(block(shaded, under)), lit * 0.8f);
    EXPECT_NEAR(glm::length(block(shaded, aside)), glm::length(block(open, aside)), 0.01f);
}

// At half the resolution the scene is the same picture, only softer, and the interface over it
// is drawn at the full size as before.
TEST_F(SceneRenderTest, AtAResolutionScaleTheSceneIsStretchedOverTheScreenAndTheInterfaceStaysSharp) {
    Load("render/Room.json", 1);
    Screenshot full = Render();
    renderer->SetResolutionScale(0.5f);
    Screenshot half = Render();
    ASSERT_EQ(half.width, full.width);
    EXPECT_NE(half.pixels, full.pixels) << "the scene is drawn at the full size all the same";
    for (int y = 0; y + 40 <= full.height; y += 40)
        for (int x = 0; x + 40 <= full.width; x += 40)
            EXPECT_LT(glm::length(MeanColour(half, x, y, x + 40, y + 40) - MeanColour(full, x, y, x + 40, y + 40)), 0.05f)
                << "block at " << x << ", " << y;

    renderer->SetResolutionScale(1.0f);
    Load("ui/Menu.json", 1);
    Screenshot menu = Render();
    renderer->SetResolutionScale(0.5f);
    EXPECT_EQ(Render().pixels, menu.pixels);
}

}  // namespace
}  // namespace hb::test
