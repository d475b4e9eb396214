#pragma once

#include "engine/backend/gl/GlProgram.h"
#include "engine/backend/gl/GlMesh.h"

#include <map>
#include <memory>
#include <string>

namespace hb {

struct SkinnedMesh;
struct SkinnedPose;

// Draws characters' skinned bodies, one draw call each: the bone matrices go to the vertex shader
// as a palette of uniforms, and each mesh is uploaded the first time it is drawn (freed once its
// mesh is gone). Its programs pair the skinning vertex shaders with the scene renderer's own
// fragment shaders, so the caller sets their uniforms as it does for rigid shapes.
class GlSkinnedRenderer {
public:
    // Null with `error` when the shaders do not build.
    static std::unique_ptr<GlSkinnedRenderer> Create(bool es, std::string& error);

    // Lit surfaces; the colour is the palette texture's, bound to unit 0 as the main texture.
    const GlProgram& surface() const { return *surface_; }
    // The silhouette where the body is hidden.
    const GlProgram& seeThrough() const { return *seeThrough_; }
    // Depth only, for the shadow map.
    const GlProgram& depth() const { return *depth_; }

    // Draws `pose` with `program` (one of the three, in use, its other uniforms set).
    void Draw(const SkinnedPose& pose, const GlProgram& program);

private:
    GlSkinnedRenderer() = default;
    const GlMesh& Upload(const std::shared_ptr<const SkinnedMesh>& mesh);

    struct Uploaded {
        std::weak_ptr<const SkinnedMesh> source;
        std::unique_ptr<GlMesh> mesh;
    };

    std::unique_ptr<GlProgram> surface_;
    std::unique_ptr<GlProgram> seeThrough_;
    std::unique_ptr<GlProgram> depth_;
    std::map<const SkinnedMesh*, Uploaded> meshes_;
};

}  // namespace hb
