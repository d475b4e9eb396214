#pragma once

#include "engine/events/EventList.h"
#include "engine/scene/Component.h"

#include <string>

namespace hb {

template <class T>
class TypeBuilder;

// Raises OnButtonDown in the frame the input layer's button `buttonName` goes down and
// OnButtonUp in the frame it comes up, so that a scene can bind a held button to a step (a
// HoldButtonTutorial's UpDown with true and false).
class InputButtonEvents : public Component {
    HB_TYPE(InputButtonEvents, Component)

public:
    static void Describe(TypeBuilder<InputButtonEvents>& type);

    std::string buttonName;
    EventList OnButtonDown;
    EventList OnButtonUp;

    void Update() override;
    void Validate(WiringCheck& check) const override;
};

}  // namespace hb
