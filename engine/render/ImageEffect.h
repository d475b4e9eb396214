#pragma once

#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace hb {

class Material;

// A full-screen effect on the main camera's object. When the camera has any enabled effects that
// are active, the scene is drawn into an image first; each of them, in component order, gets the
// image so far and writes the next one (usually with Graphics::Blit through a material), and the
// last one is shown. An effect that writes nothing leaves its destination as it was. With none
// active the scene is drawn straight to the screen: an idle effect costs nothing.
class ImageEffect : public Component {
    HB_TYPE(ImageEffect, Component)

public:
    virtual void OnRenderImage(const RenderTexture& source, const RenderTexture& destination);
    // Whether the effect would change this frame's image at all.
    virtual bool active() const { return true; }
};

class Graphics {
public:
    // Draws `source` over `destination` through the material's shader, whose uniforms get the
    // material's floats and the global shader values by name, "_MainTex" the source image.
    // Without a material, a plain copy. Nothing happens when there is no renderer (headless).
    static void Blit(const RenderTexture& source, const RenderTexture& destination, const Material* material = nullptr);
};

}  // namespace hb
