/*
 * Fails the level when a collider with the configured tag enters the trigger, and shows this
 * trigger's own message as the reason. Other colliders are ignored, and nothing happens once the
 * level is over.
 */
#include "flow/EndLevelTrigger.h"

#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WiringCheck.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"

namespace hb {

HB_REGISTER(EndLevelTrigger);

void EndLevelTrigger::Describe(TypeBuilder<EndLevelTrigger>& type) {
    type.Field("tagName", &EndLevelTrigger::tagName).Field("msg", &EndLevelTrigger::msg);
}

void EndLevelTrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(tagName)) return;
    LevelManager* level = LevelManager::Instance();
    if (!level) {
        Log::Error("There is no level manager in the scene");
        return;
    }
    // A player who walks on after the outcome must not see a failure over it.
    if (level->gameover) return;
    // The text is set after the event, so msg replaces whatever a listener wrote there during the
    // call; without a text element the level still fails.
    level->OnLevelFailed.Invoke();
    if (Text* text = level->uiElements.levelFailedText.get()) text->text = msg;
}

void EndLevelTrigger::Validate(WiringCheck& check) const {
    if (tagName.empty()) check.Problem("tagName", "is empty, so nothing sets the trigger off");
    if (!GetComponent<Collider>()) check.Problem("", "needs a trigger collider on its object");
}

}  // namespace hb
