#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <memory>

namespace hb {

class AudioClip;
class GameObject;
class Health;
template <class T>
class TypeBuilder;

// The player's resources of an older design (fruit, stone and wood, a hammer and a home), kept
// in the scenes that carry it. Nothing reads them.
class Player : public Component {
    HB_TYPE(Player, Component)

public:
    static void Describe(TypeBuilder<Player>& type);

    int32_t appleCount = 0;
    int32_t stoneCount = 0;
    int32_t woodCount = 0;
    bool hasHammer = false;
    bool hasHome = false;
    std::shared_ptr<AudioClip> footStepSound;
    std::shared_ptr<AudioClip> hitSound;
    std::shared_ptr<AudioClip> playerDeath;
    Ref<GameObject> Axe;
    Ref<Health> playerHealth;

    void Start() override;
};

}  // namespace hb
