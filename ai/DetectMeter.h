#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hb {

class Image;
class StatesMananger;
template <class T>
class TypeBuilder;

// The HUD's detection light: red while any guard is out of its patrol, white otherwise. It looks
// five times a second rather than every frame.
class DetectMeter : public Component {
    HB_TYPE(DetectMeter, Component)

public:
    static void Describe(TypeBuilder<DetectMeter>& type);

    static constexpr float kCheckPeriod = 0.2f;

    Ref<Image> detectCol;
    Ref<StatesMananger> states;

    void CheckDetection();

    void Start() override;
    void Validate(WiringCheck& check) const override;
};

}  // namespace hb
