#pragma once

#include "engine/scene/Component.h"

#include <array>
#include <string>

namespace hb {

// The developer's test panel of the advertising set-up: ten buttons, 500 x 70 at x 700, one under
// the other from y 75 to 750 (pixels from the top-left corner). The first nine ask one network
// or format for its advertisement; the last loads "NativeAdScene", logs it as a screen view and
// hides the test banner. The panel makes its buttons itself when it wakes.
class ShowIndieAds : public Component {
    HB_TYPE(ShowIndieAds, Component)

public:
    struct PanelButton {
        const char* label;
        const char* network;  // what the first nine ask for; null for the last
    };
    static const std::array<PanelButton, 10>& Buttons();

    // What the button at `index` does, as a click on it.
    void Press(size_t index);

    void Awake() override;

private:
    void MakeButton(size_t index);
};

}  // namespace hb
