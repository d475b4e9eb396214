/*
 * Fills three labels once, when its scene starts, and does not touch them afterwards. Alarms and
 * time come from PlayTotals, while the cleared levels are counted in the save through DataHandler;
 * when either source is absent its figures show as zero.
 */
#include "flow/EndingScreen.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/WiringCheck.h"
#include "engine/time/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "flow/DataHandler.h"
#include "flow/PlayTotals.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace hb {

HB_REGISTER(EndingScreen);

namespace {

// The save's own count, so that levels cleared before this start count too.
std::string LevelsLine() {
    const DataHandler* handler = DataHandler::Instance();
    if (!handler) return "Levels cleared: 0";
    const auto& levels = handler->data->levels;
    // A null entry is never counted as cleared but still counts in the total: two cleared levels
    // and one null among six give "2 of 6".
    auto cleared = std::count_if(levels.begin(), levels.end(), [](const auto& level) { return level && level->cleared; });
    return fmt::format("Levels cleared: {} of {}", cleared, levels.size());
}

}  // namespace

void EndingScreen::Describe(TypeBuilder<EndingScreen>& type) {
    type.Field("alarmsText", &EndingScreen::alarmsText)
        .Field("timeText", &EndingScreen::timeText)
        .Field("levelsText", &EndingScreen::levelsText)
        .Operation("ExitToMenu", &EndingScreen::ExitToMenu);
}

void EndingScreen::Validate(WiringCheck& check) const {
    if (!alarmsText) check.Missing("alarmsText");
    if (!timeText) check.Missing("timeText");
    if (!levelsText) check.Missing("levelsText");
}

void EndingScreen::Start() {
    // A pause leaves the time scale at 0.1 and going on from a level does not reset it, so the
    // screen does.
    Time::SetTimeScale(1.0f);
    const PlayTotals* totals = PlayTotals::Instance();
    if (alarmsText) alarmsText->text = fmt::format("Alarms raised: {}", totals ? totals->alarms() : 0);
    if (timeText) timeText->text = fmt::format("Time played: {}", Clock(totals ? totals->seconds() : 0.0));
    if (levelsText) levelsText->text = LevelsLine();
}

void EndingScreen::ExitToMenu() { SceneManager::LoadScene(1); }

std::string EndingScreen::Clock(double seconds) {
    // Rounding comes before the split, so 59.6 becomes 60 and shows as "1:00", not "0:60". 3909
    // seconds give 1 hour, 65 % 60 = 5 minutes and 9 seconds: "1:05:09".
    long whole = std::lround(std::max(0.0, seconds));
    long hours = whole / 3600, minutes = whole / 60 % 60, rest = whole % 60;
    return hours > 0 ? fmt::format("{}:{:02}:{:02}", hours, minutes, rest) : fmt::format("{}:{:02}", minutes, rest);
}

}  // namespace hb
