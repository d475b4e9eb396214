#include "quests/Player.h"

#include "combat/Health.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace hb {

HB_REGISTER(Player);

void Player::Describe(TypeBuilder<Player>& type) {
    type.Field("appleCount", &Player::appleCount)
        .Field("stoneCount", &Player::stoneCount)
        .Field("woodCount", &Player::woodCount)
        .Field("hasHammer", &Player::hasHammer)
        .Field("hasHome", &Player::hasHome)
        .Field("footStepSound", &Player::footStepSound)
        .Field("hitSound", &Player::hitSound)
        .Field("playerDeath", &Player::playerDeath)
        .Field("Axe", &Player::Axe);
}

// The hammer-and-home hand-out that once followed half a second later has no behaviour to give,
// so it is not scheduled.
void Player::Start() { playerHealth = gameObject().GetComponent<Health>(); }

}  // namespace hb
