/*
 * Builds three programs around one skinning prelude and draws posed bodies with whichever the
 * caller has put in use. Draw checks the pose, sends its bone matrices, and fetches the mesh from
 * a cache keyed by address, where a weak pointer tells a live mesh from a dead one.
 */
#include "engine/backend/gl/GlSkinnedRenderer.h"

#include "engine/backend/gl/GlShaders.h"
#include "engine/backend/gl/GlSkinningShaders.h"
#include "engine/render/SkinnedMesh.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace hb {

namespace {

// The defines come first because the text after them may use them. The ".0" makes the width a
// float literal, as GLSL ES does not convert integers implicitly: 8 becomes 8.0.
std::string SkinnedVertexSource(std::string_view body) {
    std::string defines = "#define MAX_BONES " + std::to_string(SkinnedMesh::kMaxBones) + "\n#define PALETTE_WIDTH " +
                          std::to_string(kSkinPaletteWidth) + ".0\n";
    return gl_shaders::WithPrelude(gl_shaders::WithPrelude(defines, gl_shaders::kSkinningPrelude), body);
}

}  // namespace

std::unique_ptr<GlSkinnedRenderer> GlSkinnedRenderer::Create(bool es, std::string& error) {
    std::unique_ptr<GlSkinnedRenderer> renderer(new GlSkinnedRenderer());
    // kSurfaceVertexOutput precedes the body so that EmitSurface is declared before it is called.
    // The surface and see-through programs share this source.
    std::string surfaceVertex =
        SkinnedVertexSource(gl_shaders::WithPrelude(gl_shaders::kSurfaceVertexOutput, gl_shaders::kSkinnedSurfaceVertex));
    renderer->surface_ = GlProgram::Build(surfaceVertex, gl_shaders::SurfaceFragment(true), es, error);
    if (!renderer->surface_) return nullptr;
    renderer->seeThrough_ = GlProgram::Build(surfaceVertex, gl_shaders::kSeeThroughFragment, es, error);
    if (!renderer->seeThrough_) return nullptr;
    renderer->depth_ =
        GlProgram::Build(SkinnedVertexSource(gl_shaders::kSkinnedShadowVertex), gl_shaders::kShadowFragment, es, error);
    if (!renderer->depth_) return nullptr;
    return renderer;
}

void GlSkinnedRenderer::Draw(const SkinnedPose& pose, const GlProgram& program) {
    // A pose without a mesh, with a matrix count unlike its bone count, or with more than the
    // shader's array holds draws nothing.
    if (!pose.mesh || pose.skinning.size() != pose.mesh->bones.size() || pose.skinning.size() > static_cast<size_t>(SkinnedMesh::kMaxBones))
        return;
    // A negative location means the program has no such uniform. The matrices go to the program in
    // use, so `program` must already be current; glm stores columns first, hence no transpose.
    if (GLint bones = program.Uniform("uBones"); bones >= 0)
        glUniformMatrix4fv(bones, static_cast<GLsizei>(pose.skinning.size()), GL_FALSE, glm::value_ptr(pose.skinning[0]));
    Upload(pose.mesh).Draw();
}

const GlMesh& GlSkinnedRenderer::Upload(const std::shared_ptr<const SkinnedMesh>& mesh) {
    auto found = meshes_.find(mesh.get());
    // The address alone is not proof, since a new mesh can be allocated where a freed one was. An
    // expired source locks to null, which never equals the mesh Draw has checked.
    if (found != meshes_.end() && found->second.source.lock() == mesh) return *found->second.mesh;
    // A new mesh: first let go of those whose characters are gone (one at this address included).
    std::erase_if(meshes_, [](const auto& entry) { return entry.second.source.expired(); });
    // Any stale entry at this address has just been erased, so this starts a fresh one.
    Uploaded& entry = meshes_[mesh.get()];
    entry.source = mesh;
    // Position, normal, palette region, bone indices, bone weights: as the skinning prelude reads them.
    entry.mesh = std::make_unique<GlMesh>(mesh->vertices.data(), mesh->vertices.size(), sizeof(SkinnedVertex), mesh->indices,
                                          std::initializer_list<GlMesh::Attribute>{
                                              {0, 3, GL_FLOAT, offsetof(SkinnedVertex, position)},
                                              {1, 3, GL_FLOAT, offsetof(SkinnedVertex, normal)},
                                              {2, 1, GL_UNSIGNED_BYTE, offsetof(SkinnedVertex, region)},
                                              {3, 4, GL_UNSIGNED_BYTE, offsetof(SkinnedVertex, bones)},
                                              {4, 4, GL_FLOAT, offsetof(SkinnedVertex, weights)},
                                          });
    return *entry.mesh;
}

}  // namespace hb
