#pragma once

#include "engine/backend/gl/GlApi.h"
#include "engine/backend/gl/PrimitiveGeometry.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace hb {

// Triangles on the GPU: a buffer of vertices read through attributes, and 16-bit indices.
class GlMesh {
public:
    // `size` components of `type` at `offset` in each vertex; the shaders read them as floats
    // (small integers keep their values).
    struct Attribute {
        GLuint location;
        GLint size;
        GLenum type;
        size_t offset;
    };

    // A built-in shape: positions at attribute 0, normals at 1, texture coordinates at 2.
    explicit GlMesh(const PrimitiveGeometry& geometry);
    // `count` vertices of `stride` bytes each.
    GlMesh(const void* vertices, size_t count, size_t stride, const std::vector<uint16_t>& indices,
           std::initializer_list<Attribute> attributes);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void Draw() const;

private:
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace hb
