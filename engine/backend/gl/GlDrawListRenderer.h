#pragma once

#include "engine/backend/gl/GlProgram.h"

#include <memory>
#include <string>

struct ImDrawData;

namespace hb {

// Draws Dear ImGui's draw lists (the user interface, text, overlays) with alpha blending and
// clipping, over whatever the framebuffer holds. Texture ids are GL texture names.
class GlDrawListRenderer {
public:
    static std::unique_ptr<GlDrawListRenderer> Create(bool es, std::string& error);
    ~GlDrawListRenderer();

    void Draw(const ImDrawData& data, int width, int height);

private:
    GlDrawListRenderer() = default;

    std::unique_ptr<GlProgram> program_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
};

}  // namespace hb
