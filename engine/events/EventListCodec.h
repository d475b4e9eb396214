/*
 * Lets an EventList be described as an ordinary field, since TypeBuilder picks the Codec by the
 * member's type.
 */
#pragma once

#include "engine/data/Codec.h"
#include "engine/events/EventList.h"

namespace hb {

template <>
struct Codec<EventList> {
    static void Read(const Json& value, EventList& out, ReadContext& context);
    static Json Write(const EventList& value);
    static void Copy(const EventList& source, EventList& destination, CopyContext& context);
};

}  // namespace hb
