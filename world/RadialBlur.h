#pragma once

#include "engine/render/ImageEffect.h"

#include <memory>
#include <string>

namespace hb {

class Material;
template <class T>
class TypeBuilder;

// A blur outwards from the screen's centre over the camera image, as strong as `blurAMount`;
// 0 leaves the image as it is, and so does a player who turned the blur off (IViewComfort).
class RadialBlur : public ImageEffect {
    HB_TYPE(RadialBlur, ImageEffect)

public:
    static void Describe(TypeBuilder<RadialBlur>& type);

    float blurAMount = 0.1f;
    float samples = 6.0f;
    std::shared_ptr<Material> blurMaterial;

    void Awake() override;
    void Validate(WiringCheck& check) const override;
    void OnRenderImage(const RenderTexture& source, const RenderTexture& destination) override;
    bool active() const override;

private:
    std::string amountString = "_EffectAmount";
    std::string samplesString = "_Samples";
    // Our own copy of the blur material: its parameters change every image, the shared asset not.
    std::shared_ptr<Material> material_;
};

}  // namespace hb
