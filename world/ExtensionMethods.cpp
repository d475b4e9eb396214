/*
 * Resets a transform relative to its parent, so a child takes on its parent's pose.
 */
#include "world/ExtensionMethods.h"

#include "engine/scene/Transform.h"

namespace hb {

void ExtensionMethods::ResetTransform(Transform& trans) {
    trans.SetLocalPosition(Vec3(0.0f));
    trans.SetLocalRotation(kIdentity);
    trans.SetLocalScale(Vec3(1.0f));
}

}  // namespace hb
