#pragma once

#include "engine/backend/gl/GlProgram.h"

#include <memory>
#include <string>

struct ImDrawData;

namespace hb {

// Draws Dear ImGui's draw lists (the user interface, text, overlays) with alpha blending and
// clipping, over whatever the framebuffer holds. Texture ids are GL texture names; the id
// kSolid (no texture) draws the vertices' colours alone.
class GlDrawListRenderer {
public:
    static constexpr GLuint kSolid = 0;

    static std::unique_ptr<GlDrawListRenderer> Create(bool es, std::string& error);
    ~GlDrawListRenderer();

    void Draw(const ImDrawData& data, int width, int height);

private:
    GlDrawListRenderer() = default;

    const GlProgram& ProgramFor(GLuint texture) const { return texture == kSolid ? *solid_ : *textured_; }
    void SetUp(const GlProgram& program, int width, int height) const;

    std::unique_ptr<GlProgram> textured_;
    std::unique_ptr<GlProgram> solid_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
};

}  // namespace hb
