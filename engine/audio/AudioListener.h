#pragma once

#include "engine/scene/Component.h"

namespace hb {

// The ears of the game, usually on the camera: spatial sources are heard from its position and
// orientation. With several listeners enabled the first one enabled is used; with none, the
// listener stands at the world origin facing forward.
//
// The global listener volume (0..1, default 1) scales everything heard. It belongs to the
// running game, not to a scene, so it lasts across scene loads.
class AudioListener : public Component {
    HB_TYPE(AudioListener, Component)

public:
    ~AudioListener() override;

    static float volume();
    // Clamped to 0..1.
    static void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hb
