// What the page's automated test asks the game through Module.ccall: where a control stands, so
// that the test taps it with a real touch event as a player would. Only the web build has it.
#ifdef __EMSCRIPTEN__

#include "engine/render/Screen.h"
#include "engine/time/Runtime.h"
#include "engine/ui/UISystem.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <string>

extern "C" {

// "x y" of the control's centre in canvas pixels from the canvas's top left, or "" when the
// control at `path` is not shown.
EMSCRIPTEN_KEEPALIVE const char* hb_control_position(const char* path) {
    static std::string answer;
    hb::Runtime* runtime = hb::Runtime::TryCurrent();
    std::optional<hb::Vec2> center = runtime ? runtime->GetSystem<hb::UISystem>().CenterOf(path) : std::nullopt;
    answer = center ? fmt::format("{} {}", center->x, static_cast<float>(hb::Screen::height()) - center->y) : "";
    return answer.c_str();
}
}

#endif
