#pragma once

#include "engine/events/EventList.h"
#include "engine/scene/Component.h"

namespace hb {

template <class T>
class TypeBuilder;

// Raises OnTimelineStart each time its object becomes active and OnTimelineEnd each time it
// becomes inactive.
class TimelineEvents : public Component {
    HB_TYPE(TimelineEvents, Component)

public:
    static void Describe(TypeBuilder<TimelineEvents>& type);

    EventList OnTimelineStart;
    EventList OnTimelineEnd;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hb
