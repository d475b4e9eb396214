#pragma once

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"

namespace hb {

template <class T>
class TypeBuilder;

// Where its object's RectTransform sits when the game runs as a phone: the on-screen touch
// controls take the bottom corners there, so a panel that lives at the bottom on a desktop moves
// out of their way. On a desktop it does nothing. The fields mean what RectTransform's do.
class PhoneRect : public Component {
    HB_TYPE(PhoneRect, Component)

public:
    static void Describe(TypeBuilder<PhoneRect>& type);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    void Awake() override;
    void Validate(WiringCheck& check) const override;
};

}  // namespace hb
