// What the page's automated test asks the running game through Module.ccall: where a control
// stands, so that the test taps it with a real touch event as a player would, and the game's
// sections of the closing line, so that it can tell what the taps did. Only the web build has it.
#ifdef __EMSCRIPTEN__

#include "engine/core/RunSummary.h"
#include "engine/render/Screen.h"
#include "engine/time/Runtime.h"
#include "engine/ui/UISystem.h"

#include <emscripten.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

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

// The frame count and the sections that the closing line of a headless run would have now
// (player, level, quests...).
EMSCRIPTEN_KEEPALIVE const char* hb_run_sections() {
    static std::string answer;
    nlohmann::json sections = nlohmann::json::object();
    if (hb::Runtime* runtime = hb::Runtime::TryCurrent()) {
        sections["frames"] = runtime->clock().frameCount;
        hb::RunSummary::WriteSections(runtime->scene(), sections);
    }
    answer = sections.dump();
    return answer.c_str();
}
}

#endif
