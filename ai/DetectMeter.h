#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hb {

class Image;
class StatesMananger;
template <class T>
class TypeBuilder;

// The HUD's detection light: red while any guard is out of its patrol, white otherwise. It looks
// five times a second rather than every frame. So that players who cannot tell red from white
// see it too, the light also changes its shape: a square while unseen, turned on its corner (a
// diamond, the shape of a warning sign) while detected.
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

private:
    void ShowShape(bool detected);
};

}  // namespace hb
