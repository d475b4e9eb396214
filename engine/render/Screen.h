#pragma once

#include "engine/time/EngineSystem.h"

namespace hb {

// The size of the screen (the window's drawable area) in pixels. Headless runs keep the default
// of 1280 x 720, so that screen-point rays are the same on every machine.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width();
    static int height();
    // The window back end reports its size here.
    static void SetSize(int width, int height);
};

// The screen size of one runtime; Screen reads it.
struct ScreenState : EngineSystem {
    static constexpr SystemKind kKind = SystemKind::Screen;
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};

}  // namespace hb
