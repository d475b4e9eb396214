#pragma once

#include "engine/scene/Component.h"

namespace hb {

// On a main-menu panel: when the panel goes away, the top banner is asked for (where the
// advertising layer's settings allow banners) and the layer's stored "POP" becomes 1, which lets
// the native-advertisement panels show from then on.
class MainMenuIH : public Component {
    HB_TYPE(MainMenuIH, Component)

public:
    void OnDisable() override;
};

}  // namespace hb
