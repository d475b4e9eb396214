#include "hud/GameplayNotification.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WiringCheck.h"
#include "engine/scene/World.h"

namespace hb {

HB_REGISTER(GameplayNotification);

namespace {
constexpr const char* kOpenState = "Open";
constexpr const char* kCloseState = "Close";
}  // namespace

void GameplayNotification::Describe(TypeBuilder<GameplayNotification>& type) {
    type.Field("lifeTime", &GameplayNotification::lifeTime)
        .Operation("Open", &GameplayNotification::Open)
        .Operation("Close", &GameplayNotification::Close)
        .Operation("DestroyNotofocation", &GameplayNotification::DestroyNotofocation);
}

void GameplayNotification::OnEnable() { Open(); }

void GameplayNotification::Open() {
    PlayState(kOpenState);
    SetEnded(false);
}

void GameplayNotification::Close() {
    PlayState(kCloseState);
    Destroy(gameObject(), kCloseTime);
}

void GameplayNotification::DestroyNotofocation() { Close(); }

void GameplayNotification::PlayState(const char* state) {
    if (Animator* animator = GetComponent<Animator>()) animator->Play(state, 0);
}

void GameplayNotification::Validate(WiringCheck& check) const {
    const Animator* animator = GetComponent<Animator>();
    if (!animator) check.Problem("Animator", "a notification needs an animator with \"Open\" and \"Close\" states");
}

}  // namespace hb
