#pragma once

#include "engine/scene/Ref.h"
#include "hud/GameplayNotification.h"

namespace hb {

class Text;
template <class T>
class TypeBuilder;

// The larger pop-up message (a door that wants its key, a door that was unlocked).
class MainNotification : public GameplayNotification {
    HB_TYPE(MainNotification, GameplayNotification)

public:
    static void Describe(TypeBuilder<MainNotification>& type);

    Ref<Text> notifText;
    bool ended = false;
    float timer = 0.0f;

    // One frame of its life in scaled time; it ends once the timer reaches lifeTime.
    void Tick();

    void Validate(WiringCheck& check) const override;

protected:
    void SetEnded(bool value) override { ended = value; }
};

}  // namespace hb
