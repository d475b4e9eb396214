/*
 * Registers the directional light and exposes its colour and intensity as data fields.
 */
#include "engine/render/Light.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(Light);

void Light::Describe(TypeBuilder<Light>& type) {
    type.Field("color", &Light::color).Field("intensity", &Light::intensity);
}

}  // namespace hb
