#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace hb {

template <class T>
class TypeBuilder;

// Gives the camera on this object a spherical cull distance of `distance` for each layer in
// `layerIndex` (the others keep the far plane) and, with `resIndex` 0, asks for the small phone
// screen resolution.
class DistanceCulling : public Component {
    HB_TYPE(DistanceCulling, Component)

public:
    static constexpr int kPhoneWidth = 1024;
    static constexpr int kPhoneHeight = 600;

    static void Describe(TypeBuilder<DistanceCulling>& type);

    int resIndex = 0;
    std::vector<int> layerIndex;
    float distance = 50.0f;

    void Start() override;
    void Validate(WiringCheck& check) const override;
};

}  // namespace hb
