/*
 * Sets up the camera's per-layer cull distances once, at start, and may ask for a fixed screen
 * resolution. Validation reports a missing camera or a bad layer number, while Start skips over
 * both.
 */
#include "world/DistanceCulling.h"

#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/WiringCheck.h"

#include <array>

namespace hb {

HB_REGISTER(DistanceCulling);

void DistanceCulling::Describe(TypeBuilder<DistanceCulling>& type) {
    type.Field("resIndex", &DistanceCulling::resIndex)
        .Field("layerIndex", &DistanceCulling::layerIndex)
        .Field("distance", &DistanceCulling::distance);
}

void DistanceCulling::Validate(WiringCheck& check) const {
    if (!GetComponent<Camera>()) check.Problem("camera", "the object has no Camera");
    for (int layer : layerIndex)
        if (layer < 0 || layer >= Layers::kCount) check.Problem("layerIndex", "layer " + std::to_string(layer) + " is not 0 to 31");
}

void DistanceCulling::Start() {
    if (Camera* camera = GetComponent<Camera>()) {
        // Spherical culling measures the distance from the camera's position, so objects do not
        // come and go as the view turns.
        camera->layerCullSpherical = true;
        // Zero leaves a layer at the far plane. With layers 8 and 9 and distance 50, entries 8 and
        // 9 become 50 and the rest stay 0.
        std::array<float, Layers::kCount> distances{};
        for (int layer : layerIndex)
            if (layer >= 0 && layer < Layers::kCount) distances[static_cast<size_t>(layer)] = distance;
        camera->layerCullDistances = distances;
    }
    if (resIndex == 0) Input::SetScreenResolution(kPhoneWidth, kPhoneHeight, true, 0);
}

}  // namespace hb
