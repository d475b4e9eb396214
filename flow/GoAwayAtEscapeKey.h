#pragma once

#include "engine/scene/Component.h"

namespace hb {

// Hides its own object when the Escape key comes up (a press that is still held does nothing).
class GoAwayAtEscapeKey : public Component {
    HB_TYPE(GoAwayAtEscapeKey, Component)

public:
    void Update() override;
};

}  // namespace hb
