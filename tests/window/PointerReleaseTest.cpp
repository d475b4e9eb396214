#include "engine/backend/window/PointerRelease.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

// The game asks for a locked pointer every frame; Escape must still let it go until a click.
TEST(PointerReleaseTest, EscapeFreesALockedPointerUntilAClickTakesItBack) {
    PointerRelease pointer;
    EXPECT_EQ(pointer.Effective(CursorLockMode::Locked), CursorLockMode::Locked);
    EXPECT_FALSE(pointer.Visible(false));

    pointer.EscapePressed(CursorLockMode::Locked);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(pointer.Effective(CursorLockMode::Locked), CursorLockMode::None);
        EXPECT_EQ(pointer.Effective(CursorLockMode::Confined), CursorLockMode::None);
        EXPECT_TRUE(pointer.Visible(false));
    }
    pointer.ClickedInWindow();
    EXPECT_EQ(pointer.Effective(CursorLockMode::Locked), CursorLockMode::Locked);
    EXPECT_FALSE(pointer.Visible(false));
}

TEST(PointerReleaseTest, EscapeInAMenuWithAFreePointerChangesNothing) {
    PointerRelease pointer;
    pointer.EscapePressed(CursorLockMode::None);
    EXPECT_FALSE(pointer.released());
    // So the game's next lock (leaving the menu) takes hold at once.
    EXPECT_EQ(pointer.Effective(CursorLockMode::Locked), CursorLockMode::Locked);
}

}  // namespace
}  // namespace hb::test
