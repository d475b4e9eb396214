/*
 * Uploads vertices and indices once, at construction, into buffers that a vertex array ties
 * together with the attribute layout, so that drawing needs only that array.
 */
#include "engine/backend/gl/GlMesh.h"

namespace hb {

GlMesh::GlMesh(const PrimitiveGeometry& geometry)
    : GlMesh(geometry.vertices.data(), geometry.vertices.size(), sizeof(PrimitiveGeometry::Vertex), geometry.indices,
             {{0, 3, GL_FLOAT, offsetof(PrimitiveGeometry::Vertex, position)},
              {1, 3, GL_FLOAT, offsetof(PrimitiveGeometry::Vertex, normal)},
              {2, 2, GL_FLOAT, offsetof(PrimitiveGeometry::Vertex, uv)}}) {}

GlMesh::GlMesh(const void* vertices, size_t count, size_t stride, const std::vector<uint16_t>& indices,
               std::initializer_list<Attribute> attributes)
    : indexCount_(static_cast<GLsizei>(indices.size())) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * stride), vertices, GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array records this binding, so it has to be bound already here and released
    // before other code binds an index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    for (const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(attribute.location);
        // The attribute keeps the buffer bound to GL_ARRAY_BUFFER at this call; the offset counts
        // bytes into that buffer and is not an address in memory.
        glVertexAttribPointer(attribute.location, attribute.size, attribute.type, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<void*>(attribute.offset));
    }
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// Leaves the vertex array bound; the indices are read from its own buffer, starting at byte 0.
void GlMesh::Draw() const {
    glBindVertexArray(vertexArray_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace hb
