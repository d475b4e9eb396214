#pragma once

#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace hb {

// A rectangle of colour, or a picture tinted by the colour:
//   {"type": "Image", "color": [1, 1, 1, 0.5], "sprite": "textures/Key.png", "preserveAspect": true}
class Image : public Graphic {
    HB_TYPE(Image, Graphic)

public:
    static void Describe(TypeBuilder<Image>& type);

    std::shared_ptr<Sprite> sprite;
    // Fits the picture inside the rectangle, centred, instead of stretching it.
    bool preserveAspect = false;
};

}  // namespace hb
