#pragma once

#include "engine/scene/Component.h"

namespace hb {

class Animator;
template <class T>
class TypeBuilder;

// A pop-up message on the HUD: it opens when its object becomes active, lives lifeTime seconds of
// scaled time and closes, its object going half a second later. The object's animator plays the
// "Open" and "Close" states.
class GameplayNotification : public Component {
    HB_TYPE(GameplayNotification, Component)

public:
    static constexpr float kCloseTime = 0.5f;

    static void Describe(TypeBuilder<GameplayNotification>& type);

    float lifeTime = 1.0f;

    void Open();
    void Close();
    void DestroyNotofocation();

    void OnEnable() override;
    void Validate(WiringCheck& check) const override;

protected:
    // Each kind keeps its own flag, as the two kinds are filed in separate stacks.
    virtual void SetEnded(bool value) = 0;

private:
    void PlayState(const char* state);
};

}  // namespace hb
