#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"

namespace hb {

class MeshRenderer;
template <class T>
class TypeBuilder;

// Blinks a texture by jumping its renderer's main texture offset between 0 and one half across,
// every `blinkSpeed` seconds, from the scene start until the object is deactivated.
class UVAnimator : public Component {
    HB_TYPE(UVAnimator, Component)

public:
    static void Describe(TypeBuilder<UVAnimator>& type);

    float blinkSpeed = 0.2f;
    Ref<MeshRenderer> rend;

    void Start() override;
    void Validate(WiringCheck& check) const override;
    float Offset() const { return offset; }

private:
    Sequence Blink();

    float offset = 0.0f;
};

}  // namespace hb
