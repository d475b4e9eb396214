#pragma once

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"

namespace hb {

template <class T>
class TypeBuilder;

// The smallest size its object's Canvas keeps when the game runs as a phone (Canvas::minimumSize):
// the touch controls take the bottom of a phone's screen, so a layout needs more room there than
// on a desktop. On a desktop it does nothing.
class PhoneCanvas : public Component {
    HB_TYPE(PhoneCanvas, Component)

public:
    static void Describe(TypeBuilder<PhoneCanvas>& type);

    Vec2 minimumSize{0.0f};

    void Awake() override;
    void Validate(WiringCheck& check) const override;
};

}  // namespace hb
