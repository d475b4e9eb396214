#pragma once

#include "engine/backend/gl/GlApi.h"

namespace hb {

// An off-screen image with a depth buffer, for the camera image that image effects work on.
class GlRenderTarget {
public:
    GlRenderTarget(int width, int height);
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    GLuint framebuffer() const { return framebuffer_; }
    GLuint texture() const { return texture_; }
    bool complete() const { return complete_; }

private:
    int width_;
    int height_;
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    GLuint depth_ = 0;
    bool complete_ = false;
};

}  // namespace hb
