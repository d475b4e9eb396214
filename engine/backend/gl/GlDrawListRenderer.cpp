/*
 * Draws Dear ImGui's draw lists with OpenGL. Create builds two programs on one vertex shader and
 * records the ImDrawVert layout in a vertex array. Draw uploads each list in turn into the same
 * two buffers and issues a scissored draw for each visible command, changing program only when the
 * command's texture calls for the other one. The context that Create ran in must be current for
 * Draw and the destructor too.
 */
#include "engine/backend/gl/GlDrawListRenderer.h"

#include "engine/backend/gl/GlShaders.h"

#include <glm/gtc/matrix_transform.hpp>
#include <imgui.h>

#include <cstddef>
#include <cstdint>

namespace hb {

std::unique_ptr<GlDrawListRenderer> GlDrawListRenderer::Create(bool es, std::string& error) {
    std::unique_ptr<GlDrawListRenderer> renderer(new GlDrawListRenderer());
    renderer->textured_ = GlProgram::Build(gl_shaders::kDrawListVertex, gl_shaders::kDrawListFragment, es, error);
    if (!renderer->textured_) return nullptr;
    renderer->solid_ = GlProgram::Build(gl_shaders::kDrawListVertex, gl_shaders::kDrawListSolidFragment, es, error);
    if (!renderer->solid_) return nullptr;
    glGenVertexArrays(1, &renderer->vertexArray_);
    glBindVertexArray(renderer->vertexArray_);
    glGenBuffers(1, &renderer->vertexBuffer_);
    glGenBuffers(1, &renderer->indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, renderer->vertexBuffer_);
    // The vertex array records this index binding itself, but takes the vertex buffer from
    // whatever is bound at each glVertexAttribPointer call, so both binds come before the
    // attributes.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, renderer->indexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // The colour is four packed bytes, normalised so that 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    return renderer;
}

GlDrawListRenderer::~GlDrawListRenderer() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GlDrawListRenderer::Draw(const ImDrawData& data, int width, int height) {
    if (data.CmdListsCount == 0) return;
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5
    // = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    SetUp(*solid_, width, height);
    // The textured program is set up last because SetUp leaves its program in use, and `current`
    // starts out as this one.
    SetUp(*textured_, width, height);
    const GlProgram* current = textured_.get();
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // Each upload replaces the whole store, so the driver need not wait for draws still
        // reading the previous list.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                     list.IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& command : list.CmdBuffer) {
            // Commands that carry a user callback are skipped, and the callback is not run.
            if (command.UserCallback || command.ElemCount == 0) continue;
            const ImVec4& clip = command.ClipRect;
            // An empty or inverted rectangle shows nothing, and a negative size would be a GL
            // error.
            if (clip.z <= clip.x || clip.w <= clip.y) continue;
            // ImGui measures y down from the top, glScissor up from the bottom: at height 600, a
            // clip from y 100 to 150 starts at 600 - 150 = 450 and is 50 high.
            glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(static_cast<float>(height) - clip.w),
                      static_cast<GLsizei>(clip.z - clip.x), static_cast<GLsizei>(clip.w - clip.y));
            auto texture = static_cast<GLuint>(reinterpret_cast<intptr_t>(command.TextureId));
            if (const GlProgram& program = ProgramFor(texture); &program != current) {
                program.Use();
                current = &program;
            }
            glBindTexture(GL_TEXTURE_2D, texture);
            // The offset is in bytes: an IdxOffset of 6 with 2-byte indices starts at byte 12.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), indexType,
                           reinterpret_cast<void*>(static_cast<intptr_t>(command.IdxOffset * sizeof(ImDrawIdx))));
        }
    }
    // A scissor left on would also cut later draws and clears. Culling and depth testing stay off
    // after this call.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Draw lists are in pixels from the top-left corner.
void GlDrawListRenderer::SetUp(const GlProgram& program, int width, int height) const {
    program.Use();
    // Passing the height as the bottom edge flips y, so that pixel row 0 lands at the top of the
    // viewport.
    program.Set("uProjection", glm::ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f));
    program.Set("uTexture", 0);
}

}  // namespace hb
