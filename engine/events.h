#pragma once
// Event lists bound in the scene, and class-wide events.
#include "engine/events/Event.h"
#include "engine/events/EventList.h"
#include "engine/events/EventListCodec.h"
