#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hb {

class AudioSource;
class FootstepHandler;
template <class T>
class TypeBuilder;

// A foot that sounds once each time it touches down after lifting off something; its first
// touch after the scene starts is silent. It plays on its own audio source and makes no noise.
class FootstepTrigger : public Component {
    HB_TYPE(FootstepTrigger, Component)

public:
    static void Describe(TypeBuilder<FootstepTrigger>& type);
    void Validate(WiringCheck& check) const override;

    Ref<FootstepHandler> footstepHandler;
    Ref<AudioSource> audioSource;
    bool active = false;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace hb
