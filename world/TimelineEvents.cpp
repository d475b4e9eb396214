/*
 * Turns the component's enable and disable callbacks into scene event lists, so that switching one
 * object on or off can drive others.
 */
#include "world/TimelineEvents.h"

#include "engine/data/TypeBuilder.h"
#include "engine/events/EventListCodec.h"

namespace hb {

HB_REGISTER(TimelineEvents);

void TimelineEvents::Describe(TypeBuilder<TimelineEvents>& type) {
    type.Field("OnTimelineStart", &TimelineEvents::OnTimelineStart).Field("OnTimelineEnd", &TimelineEvents::OnTimelineEnd);
}

void TimelineEvents::OnEnable() { OnTimelineStart.Invoke(); }

void TimelineEvents::OnDisable() { OnTimelineEnd.Invoke(); }

}  // namespace hb
