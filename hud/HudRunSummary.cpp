// The "hud" section of the headless closing line: what the player's HUD shows at the end of the
// run, as a player would read it.
#include "engine/core/RunSummary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/MainNotification.h"
#include "hud/NotificationManager.h"
#include "hud/PlayerCanvas.h"
#include "hud/SightReport.h"
#include "hud/SmallNotification.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace hb {

namespace {

nlohmann::json TextOrNull(const Text* text) { return text ? nlohmann::json(text->text) : nlohmann::json(); }

// The failure text may sit on a panel that only shows once the level has failed; until then the
// player reads nothing there.
nlohmann::json ShownText(const Text* text) {
    if (!text) return nullptr;
    return text->gameObject().activeInHierarchy() ? text->text : std::string();
}

template <class Kind>
nlohmann::json Lines(const std::vector<Ref<Kind>>& stack) {
    nlohmann::json lines = nlohmann::json::array();
    for (const Ref<Kind>& notification : stack)
        if (notification && notification->notifText) lines.push_back(notification->notifText->text);
    return lines;
}

nlohmann::json Instruction(const PlayerCanvas& hud) {
    const CanvasGroup* group = hud.instructionsPanel ? hud.instructionsPanel->GetComponent<CanvasGroup>() : nullptr;
    if (!group || group->alpha <= 0.0f) return nullptr;
    return TextOrNull(hud.instructionsText.get());
}

std::optional<nlohmann::json> HudSection(Scene& scene) {
    PlayerCanvas* hud = scene.FindObjectOfType<PlayerCanvas>();
    if (!hud) return std::nullopt;
    float damage = 0.0f;
    for (const Ref<Image>& image : hud->damageImages)
        if (image) damage = std::max(damage, image->color.w);
    bool offered = hud->interactionBtn && hud->interactionBtn->activeSelf();
    nlohmann::json section{{"alarm", TextOrNull(hud->alaramTxt.get())},
                           {"interaction", offered ? TextOrNull(hud->interactText.get()) : nlohmann::json()},
                           {"instruction", Instruction(*hud)},
                           {"failed", ShownText(hud->lvlFailedTxt.get())},
                           {"damageAlpha", damage}};
    if (const SightReport* sight = scene.FindObjectOfType<SightReport>()) section["seenBy"] = TextOrNull(sight->seenTxt.get());
    if (const NotificationManager* notes = scene.FindObjectOfType<NotificationManager>())
        section["notifications"] = {{"main", Lines(notes->mainNotiffs)}, {"small", Lines(notes->smaalNotif)}};
    return section;
}

[[maybe_unused]] const bool hudSection = RunSummary::AddSection("hud", HudSection);

}  // namespace

}  // namespace hb
