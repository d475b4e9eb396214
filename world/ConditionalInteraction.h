#pragma once

#include "engine/scene/Component.h"

namespace hb {

// A marker that level scenes may carry on interactables; it has no data and no behaviour.
class ConditionalInteraction : public Component {
    HB_TYPE(ConditionalInteraction, Component)
};

}  // namespace hb
