/*
 * Registers the location type and ties its coordinates and zone to the field names used for its
 * data.
 */
#include "quests/Location.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(Location);

void Location::Describe(TypeBuilder<Location>& type) {
    type.Field("worldCord3D", &Location::worldCord3D)
        .Field("worldCord2D", &Location::worldCord2D)
        .Field("zone", &Location::zone);
}

}  // namespace hb
