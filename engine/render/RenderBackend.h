#pragma once

#include "engine/render/RenderTexture.h"

namespace hb {

class Material;
class Scene;

// What draws the game: the window's GL renderer. Headless runs have none, and everything that
// asks to draw does nothing.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Draws the scene from its main camera, then its user interface.
    virtual void RenderFrame(Scene& scene) = 0;
    // Draws `source` over the whole of `destination` through the material's shader (a plain copy
    // without one).
    virtual void Blit(const RenderTexture& source, const RenderTexture& destination, const Material* material) = 0;
};

}  // namespace hb
