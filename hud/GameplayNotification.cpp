/*
 * Enabling the object opens the notification, and Tick then adds up scaled time until it raises
 * the ended flag. Tick does not close anything itself: the caller has to see the flag and call
 * Close, which plays the closing state and schedules the object's destruction.
 */
#include "hud/GameplayNotification.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WiringCheck.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace hb {

HB_REGISTER(GameplayNotification);

namespace {
constexpr const char* kOpenState = "Open";
constexpr const char* kCloseState = "Close";
}  // namespace

void GameplayNotification::Describe(TypeBuilder<GameplayNotification>& type) {
    type.Field("lifeTime", &GameplayNotification::lifeTime)
        .Field("notifText", &GameplayNotification::notifText)
        .Field("ended", &GameplayNotification::ended)
        .Field("timer", &GameplayNotification::timer)
        .Operation("Tick", &GameplayNotification::Tick)
        .Operation("Open", &GameplayNotification::Open)
        .Operation("Close", &GameplayNotification::Close)
        .Operation("DestroyNotofocation", &GameplayNotification::DestroyNotofocation);
}

void GameplayNotification::OnEnable() { Open(); }

void GameplayNotification::Open() {
    PlayState(kOpenState);
    ended = false;
}

void GameplayNotification::Tick() {
    if (ended) return;
    timer += Time::deltaTime();
    // With a lifeTime of 1 and frames of 0.25 s, the fourth Tick sets the flag; later calls return
    // early and leave the timer alone.
    if (timer >= lifeTime) ended = true;
}

void GameplayNotification::Close() {
    PlayState(kCloseState);
    // The delay keeps the object alive while the closing state plays.
    Destroy(gameObject(), kCloseTime);
}

void GameplayNotification::DestroyNotofocation() { Close(); }

void GameplayNotification::PlayState(const char* state) {
    // Without an animator nothing plays, yet the timing and the destruction still go ahead.
    if (Animator* animator = GetComponent<Animator>()) animator->Play(state, 0);
}

void GameplayNotification::Validate(WiringCheck& check) const {
    const Animator* animator = GetComponent<Animator>();
    if (!animator) check.Problem("Animator", "a notification needs an animator with \"Open\" and \"Close\" states");
    if (!notifText) check.Missing("notifText");
}

}  // namespace hb
