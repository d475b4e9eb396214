#include "engine/backend/window/Foreground.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

SDL_Event WindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(what);
    return event;
}

SDL_Event AppEvent(SDL_EventType what) {
    SDL_Event event{};
    event.type = what;
    return event;
}

struct Away {
    const char* what;
    SDL_Event leave;
    SDL_Event back;
};

// Half a minute behind (a phone call, the home button, another window) costs the game no time:
// the first frame back advances it by the time since it came back, not by the time away.
TEST(ForegroundTest, TheGameWaitsBehindAndComesBackWhereItWas) {
    for (const Away& away : {Away{"focus", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
                             Away{"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED)},
                             Away{"hidden", WindowEvent(SDL_WINDOWEVENT_HIDDEN), WindowEvent(SDL_WINDOWEVENT_SHOWN)},
                             Away{"phone", AppEvent(SDL_APP_WILLENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND)}}) {
        SCOPED_TRACE(away.what);
        Foreground foreground(10.0);
        EXPECT_TRUE(foreground.inFront());
        EXPECT_NEAR(foreground.StepTo(10.02), 0.02, 1e-9);
        EXPECT_TRUE(foreground.Handle(away.leave, 10.03));
        EXPECT_FALSE(foreground.inFront());
        EXPECT_FALSE(foreground.Handle(away.leave, 20.0)) << "no change, no news";
        EXPECT_TRUE(foreground.Handle(away.back, 40.0));
        EXPECT_TRUE(foreground.inFront());
        EXPECT_NEAR(foreground.StepTo(40.016), 0.016, 1e-9);
    }
}

// A window restored from the task bar without its focus is still behind until it has it.
TEST(ForegroundTest, EveryReasonToWaitMustBeGoneBeforeTheGameGoesOn) {
    Foreground foreground(0.0);
    foreground.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), 1.0);
    foreground.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), 1.0);
    EXPECT_FALSE(foreground.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED), 2.0));
    EXPECT_FALSE(foreground.inFront());
    EXPECT_TRUE(foreground.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), 3.0));
    EXPECT_TRUE(foreground.inFront());
    EXPECT_FALSE(foreground.Handle(WindowEvent(SDL_WINDOWEVENT_MOVED), 3.5));
    EXPECT_DOUBLE_EQ(foreground.StepTo(3.5), 0.5);
}

}  // namespace
}  // namespace hb::test
