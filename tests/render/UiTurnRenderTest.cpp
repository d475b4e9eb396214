#include "engine/log/Log.h"
#include "tests/render/GlTestWindow.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

// The turned fixture: a white bar of 200 x 20 about the centre of a black 640 x 360 screen,
// turned a quarter, so it stands upright instead of lying flat.
class UiTurnRenderTest : public GlTestWindow {
protected:
    // Brightness at a point counted in pixels from the bottom-left corner, 0..255.
    static int Brightness(const Screenshot& shot, int x, int yUp) {
        size_t at = (static_cast<size_t>(shot.height - 1 - yUp) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)) * 4;
        return (shot.pixels[at] + shot.pixels[at + 1] + shot.pixels[at + 2]) / 3;
    }
};

TEST_F(UiTurnRenderTest, ATurnedImageIsDrawnWithItsCornersTurned) {
    if (!runtime) return;
    Log::SetConsoleEnabled(false);
    ASSERT_TRUE(runtime->LoadSceneNow(Fixture("ui/Turned.json").string()));
    Log::SetConsoleEnabled(true);
    runtime->FixedRateFrame();
    Screenshot shot = Render();
    ASSERT_EQ(shot.width, kWidth);
    // Along the upright bar, near both turned ends, it is white; where the flat bar's ends would
    // be, it is black.
    for (int yUp : {95, 180, 265}) EXPECT_GT(Brightness(shot, 320, yUp), 200) << "y " << yUp;
    for (int x : {240, 400}) EXPECT_LT(Brightness(shot, x, 180), 40) << "x " << x;
}

}  // namespace
}  // namespace hb::test
