/*
 * Registers the patrol route component, exposes its point list as a data field and reports unset
 * points.
 */
#include "ai/WaypointGroup.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WiringCheck.h"

#include <fmt/format.h>

namespace hb {

HB_REGISTER(WaypointGroup);

void WaypointGroup::Describe(TypeBuilder<WaypointGroup>& type) { type.Field("wayPoints", &WaypointGroup::wayPoints); }

// Reports each gap by its index, counted from 0; an empty route raises no problem.
void WaypointGroup::Validate(WiringCheck& check) const {
    for (size_t i = 0; i < wayPoints.size(); ++i)
        if (!wayPoints[i]) check.Problem("wayPoints", fmt::format("point {} is empty", i));
}

}  // namespace hb
