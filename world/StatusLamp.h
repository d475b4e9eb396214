#pragma once

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hb {

class MeshRenderer;
template <class T>
class TypeBuilder;

// The visible state of a device (a motion sensor's lamp and beam): the scene's event lists switch
// it between idle, watching and alert, and it tints its renderers to match.
class StatusLamp : public Component {
    HB_TYPE(StatusLamp, Component)

public:
    enum class LampState { idle, watching, alert };

    static void Describe(TypeBuilder<StatusLamp>& type);

    std::vector<Ref<MeshRenderer>> renderers;
    Vec4 idleColor{0.2f, 0.8f, 0.3f, 1.0f};
    Vec4 watchingColor{1.0f, 0.75f, 0.1f, 1.0f};
    Vec4 alertColor{1.0f, 0.1f, 0.1f, 1.0f};
    // Seconds the alert shows before the lamp falls back to watching; 0 keeps it.
    float alertTime = 1.0f;

    void ShowIdle();
    void ShowWatching();
    void ShowAlert();
    LampState state() const { return state_; }

    void Start() override;
    void Validate(WiringCheck& check) const override;

private:
    void Enter(LampState next);

    LampState state_ = LampState::idle;
};

}  // namespace hb
