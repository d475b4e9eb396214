#pragma once

#include "engine/scene/Component.h"

namespace hb {

// The splash screen: 6 s of scaled time after its scene starts, the main menu (build index 1).
class Splash : public Component {
    HB_TYPE(Splash, Component)

public:
    void Start() override;

private:
    Sequence ShowThenLoadMenu();
};

}  // namespace hb
