#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace hb {

class Transform;
template <class T>
class TypeBuilder;

// A patrol route: the points in visiting order. After the last comes the first again. Several
// guards may walk the same group.
class WaypointGroup : public Component {
    HB_TYPE(WaypointGroup, Component)

public:
    static void Describe(TypeBuilder<WaypointGroup>& type);

    std::vector<Ref<Transform>> wayPoints;

    void Validate(WiringCheck& check) const override;
};

}  // namespace hb
