/*
 * Copies a skinned mesh into GL buffers once and draws it from a vertex array that remembers the
 * layout. The constructor, Draw and the destructor all need the GL context current. The source
 * mesh is not referenced after construction.
 */
#include "engine/backend/gl/GlSkinnedMesh.h"

#include "engine/render/SkinnedMesh.h"

#include <cstddef>

namespace hb {

namespace {

// GL_FALSE leaves integers unscaled, so a byte 3 reaches the shader as 3.0. The pointer argument
// is a byte offset into the buffer bound to GL_ARRAY_BUFFER at this call, so that must be the
// vertex buffer.
void Attribute(GLuint index, GLint size, GLenum type, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, GL_FALSE, sizeof(SkinnedVertex), reinterpret_cast<void*>(offset));
}

}  // namespace

GlSkinnedMesh::GlSkinnedMesh(const SkinnedMesh& mesh) : indexCount_(static_cast<GLsizei>(mesh.indices.size())) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(SkinnedVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array records this binding, so it has to happen while that array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    Attribute(0, 3, GL_FLOAT, offsetof(SkinnedVertex, position));
    Attribute(1, 3, GL_FLOAT, offsetof(SkinnedVertex, normal));
    // Small integers, read as floats: the region and the bone indices.
    Attribute(2, 1, GL_UNSIGNED_BYTE, offsetof(SkinnedVertex, region));
    Attribute(3, 4, GL_UNSIGNED_BYTE, offsetof(SkinnedVertex, bones));
    Attribute(4, 4, GL_FLOAT, offsetof(SkinnedVertex, weights));
    glBindVertexArray(0);
}

GlSkinnedMesh::~GlSkinnedMesh() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GlSkinnedMesh::Draw() const {
    glBindVertexArray(vertexArray_);
    // Indices are 16-bit, matching the upload, so they reach vertices 0 to 65535. The vertex array
    // stays bound afterwards.
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace hb
