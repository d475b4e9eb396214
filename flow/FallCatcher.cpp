/*
 * Compares the height of the level manager's player with a limit on each physics step and reacts
 * to the first drop below it. The reaction runs in a fixed order: stop the body, raise the event
 * list, then fail the level.
 */
#include "flow/FallCatcher.h"

#include "engine/data/TypeBuilder.h"
#include "engine/events/EventListCodec.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"

namespace hb {

HB_REGISTER(FallCatcher);

void FallCatcher::Describe(TypeBuilder<FallCatcher>& type) {
    type.Field("fallHeight", &FallCatcher::fallHeight).Field("msg", &FallCatcher::msg).Field("OnFall", &FallCatcher::OnFall);
}

void FallCatcher::FixedUpdate() {
    if (caught_) return;
    LevelManager* level = LevelManager::Instance();
    GameObject* player = level ? level->mainPlayer.get() : nullptr;
    if (player && player->activeInHierarchy() && player->transform().position().y < fallHeight) Catch(*player);
}

void FallCatcher::Catch(GameObject& player) {
    // Set first, so the steps below run once however long the player stays under the limit.
    caught_ = true;
    Log::Info("The player fell out of the world at {:.1f} m", player.transform().position().y);
    if (Rigidbody* body = player.GetComponent<Rigidbody>()) {
        body->SetVelocity(Vec3(0.0f));
        body->SetKinematic(true);
    }
    OnFall.Invoke();
    LevelManager& level = *LevelManager::Instance();
    // Tested after OnFall, whose handlers may have ended the level themselves; an outcome already
    // decided keeps its own text.
    if (level.gameover) return;
    if (Text* text = level.uiElements.levelFailedText.get()) text->text = msg;
    level.LevelFailed();
}

}  // namespace hb
