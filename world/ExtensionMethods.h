#pragma once

namespace hb {

class Transform;

// Small operations on any scene object that the scene's event lists or other code may use.
struct ExtensionMethods {
    // Local position zero, local rotation identity, local scale one.
    static void ResetTransform(Transform& trans);
};

}  // namespace hb
