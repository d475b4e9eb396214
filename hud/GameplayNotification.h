#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hb {

class Text;
template <class T>
class TypeBuilder;

// A pop-up message on the HUD: it opens when its object becomes active, lives lifeTime seconds of
// scaled time (counted by Tick, which its manager calls each frame) and closes, its object going
// half a second later. The object's animator plays the "Open" and "Close" states.
class GameplayNotification : public Component {
    HB_TYPE(GameplayNotification, Component)

public:
    static constexpr float kCloseTime = 0.5f;

    static void Describe(TypeBuilder<GameplayNotification>& type);

    float lifeTime = 1.0f;
    Ref<Text> notifText;
    bool ended = false;
    float timer = 0.0f;

    // One frame of its life in scaled time; it ends once the timer reaches lifeTime.
    void Tick();

    void Open();
    void Close();
    void DestroyNotofocation();

    void OnEnable() override;
    void Validate(WiringCheck& check) const override;

private:
    void PlayState(const char* state);
};

}  // namespace hb
