#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace hb {

template <class T>
class TypeBuilder;

// What its object's Text reads when the game runs as a phone: words written for a keyboard
// ("Press Escape") say what a finger does there. On a desktop it does nothing.
class PhoneText : public Component {
    HB_TYPE(PhoneText, Component)

public:
    static void Describe(TypeBuilder<PhoneText>& type);

    std::string text;

    void Awake() override;
    void Validate(WiringCheck& check) const override;
};

}  // namespace hb
