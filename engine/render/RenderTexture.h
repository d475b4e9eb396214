#pragma once

#include <cstdint>

namespace hb {

// An image that the renderer draws into: the camera image handed to image effects, or the
// target they write. The handle belongs to the window back end.
struct RenderTexture {
    int width = 0;
    int height = 0;
    uint32_t handle = 0;
};

}  // namespace hb
