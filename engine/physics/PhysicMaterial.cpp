/*
 * Registers the surface material type and describes its fields to the data system, with a check on
 * the values each accepts.
 */
#include "engine/physics/PhysicMaterial.h"

#include "engine/data/FieldChecks.h"
#include "engine/data/TypeBuilder.h"

#include <string>

namespace hb {

HB_REGISTER(PhysicMaterial);

void PhysicMaterial::Describe(TypeBuilder<PhysicMaterial>& type) {
    type.Field("dynamicFriction", &PhysicMaterial::dynamicFriction, NotNegative)
        .Field("staticFriction", &PhysicMaterial::staticFriction, NotNegative)
        .Field("bounciness", &PhysicMaterial::bounciness, [](float value) -> std::string {
            // Both ends are allowed: 0 and 1 pass, while 1.01 gets the message.
            return value < 0.0f || value > 1.0f ? "expected a bounciness from 0 to 1" : "";
        });
}

}  // namespace hb
