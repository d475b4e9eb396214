#pragma once

#include "engine/backend/gl/GlApi.h"

namespace hb {

struct SkinnedMesh;

// A skinned mesh's triangles on the GPU: position at attribute 0, normal at 1, palette region at
// 2, bone indices at 3 and bone weights at 4 (GlSkinningShaders' prelude reads them).
class GlSkinnedMesh {
public:
    explicit GlSkinnedMesh(const SkinnedMesh& mesh);
    ~GlSkinnedMesh();
    GlSkinnedMesh(const GlSkinnedMesh&) = delete;
    GlSkinnedMesh& operator=(const GlSkinnedMesh&) = delete;

    void Draw() const;

private:
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace hb
