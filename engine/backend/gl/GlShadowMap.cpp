/*
 * Renders depth as seen from a directional light and returns the matrix that turns world positions
 * into lookups in that texture. Each frame a light-space box is placed around the focus, casters
 * outside it are dropped, rigid ones pass through a two-map cache, and skinned ones are drawn last
 * into the map that gets sampled. The cache matches casters with the last frame's by mesh and
 * exact matrix, so it can be reused under a moving view only because the box position is rounded.
 */
#include "engine/backend/gl/GlShadowMap.h"

#include "engine/backend/gl/GlShaders.h"
#include "engine/backend/gl/GlSkinnedRenderer.h"
#include "engine/render/RenderQueue.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <functional>

namespace hb {

// size_ is set first because CreateTarget reads it. An early return destroys the half-built map;
// names still zero are ignored by the GL delete calls.
std::unique_ptr<GlShadowMap> GlShadowMap::Create(bool es, std::string& error, int size) {
    std::unique_ptr<GlShadowMap> map(new GlShadowMap());
    map->size_ = size;
    map->depth_ = GlProgram::Build(gl_shaders::kShadowVertex, gl_shaders::kShadowFragment, es, error);
    if (!map->depth_) return nullptr;
    if (!map->CreateTarget(map->texture_, map->framebuffer_) || !map->CreateTarget(map->keptTexture_, map->keptFramebuffer_)) {
        error = "the shadow map's framebuffer is incomplete";
        return nullptr;
    }
    // The surface shader reads the map through hardware comparison.
    glBindTexture(GL_TEXTURE_2D, map->texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup gives 1 where the receiver's depth is at or below the stored one, 0 behind it. The
    // kept texture is only copied from, so it needs no comparison mode.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    return map;
}

bool GlShadowMap::CreateTarget(GLuint& texture, GLuint& framebuffer) const {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Both targets get the same size and depth format, which the depth blit in DrawRigidCasters
    // requires.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // With no colour attachment, drawing and reading of colour are switched off. This is
    // framebuffer state, so setting it once is enough.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return complete;
}

GlShadowMap::~GlShadowMap() {
    glDeleteFramebuffers(1, &keptFramebuffer_);
    glDeleteTextures(1, &keptTexture_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

namespace {
constexpr float kDepthRange = 120.0f;
}  // namespace

// Grows the box by the sphere's radius on each axis: with radius 1, a centre 12.5 to the side
// passes, since 12.5 <= 12 + 1. Near the corners it may accept a sphere that just misses, which
// costs a draw but changes no depth.
bool GlShadowMap::InBox(const Mat4& view, const Vec3& centre, const DrawItem& item) {
    Vec3 at = Vec3(view * Vec4(item.center, 1.0f)) - centre;
    Vec3 reach = Vec3(kHalfExtent, kHalfExtent, kDepthRange * 0.5f) + Vec3(item.radius);
    return std::abs(at.x) <= reach.x && std::abs(at.y) <= reach.y && std::abs(at.z) <= reach.z;
}

Mat4 GlShadowMap::Render(const std::vector<DrawItem>& casters, const std::array<std::unique_ptr<GlMesh>, 5>& meshes,
                         GlSkinnedRenderer& skinned, const Vec3& lightDirection, const Vec3& focus) {
    // lookAt needs an up vector that is not parallel to the light, so a nearly vertical light
    // takes kForward. The view sits at the origin and depends on the direction alone; the focus
    // moves only the projection.
    Vec3 up = std::abs(lightDirection.y) > 0.99f ? kForward : kUp;
    Mat4 view = glm::lookAtLH(Vec3(0.0f), lightDirection, up);
    // The focus in light space, rounded to whole texels across and whole metres of depth (the
    // depth range has room to spare), so that the box holds still for small moves of the view.
    Vec3 centre = Vec3(view * Vec4(focus, 1.0f));
    // At 1024 texels this is 24 / 1024 = 0.0234375, so a centre.x of 1.0 is floored to 42 texels,
    // 0.984375.
    float texel = 2.0f * kHalfExtent / static_cast<float>(size_);
    centre.x = std::floor(centre.x / texel) * texel;
    centre.y = std::floor(centre.y / texel) * texel;
    centre.z = std::floor(centre.z);
    Mat4 projection = glm::orthoLH_NO(centre.x - kHalfExtent, centre.x + kHalfExtent, centre.y - kHalfExtent,
                                      centre.y + kHalfExtent, centre.z - kDepthRange * 0.5f, centre.z + kDepthRange * 0.5f);
    Mat4 lightViewProjection = projection * view;

    // Being a set, this also merges casters with the same mesh and matrix into one draw.
    RigidCasters rigid;
    for (const DrawItem& item : casters)
        if (!item.skin && InBox(view, centre, item)) rigid.insert({item.mesh, item.matrix});

    GLint previousFramebuffer = 0;
    GLint previousViewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    glViewport(0, 0, size_, size_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Back faces (as the light sees them) go into the map, with a slope-scaled offset: lit faces
    // then never shadow themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth_->Use();
    depth_->Set("uLightViewProjection", lightViewProjection);
    DrawRigidCasters(std::move(rigid), meshes, lightViewProjection);

    const GlProgram& skinnedDepth = skinned.depth();
    skinnedDepth.Use();
    skinnedDepth.Set("uLightViewProjection", lightViewProjection);
    for (const DrawItem& item : casters)
        if (item.skin && InBox(view, centre, item)) skinned.Draw(*item.skin, skinnedDepth);
    // The cull face is set to GL_BACK, not to what the caller had, and depth testing, depth writes
    // and face culling stay enabled.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);

    // Maps clip space -1..1 to 0..1 on all three axes, halving first and then shifting: -1 becomes
    // 0 and 0 becomes 0.5.
    const Mat4 toTexture = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    return toTexture * lightViewProjection;
}

// What stood still since the last frame is kept; what moves is drawn every frame, over a copy of
// the kept map.
void GlShadowMap::DrawRigidCasters(RigidCasters rigid, const std::array<std::unique_ptr<GlMesh>, 5>& meshes,
                                   const Mat4& lightViewProjection) {
    // A new caster is drawn over the copy in its first frame, enters the kept map in its second,
    // and costs nothing from the third. One that moves drops out of this set, which forces a
    // redraw without it.
    RigidCasters still;
    for (const RigidCaster& caster : rigid)
        if (previous_.contains(caster)) still.insert(caster);
    // keptLightViewProjection_ starts as all zeros, which no real projection equals, so the first
    // call clears the kept map even when nothing is still.
    if (lightViewProjection != keptLightViewProjection_ || still != kept_) {
        kept_ = std::move(still);
        keptLightViewProjection_ = lightViewProjection;
        glBindFramebuffer(GL_FRAMEBUFFER, keptFramebuffer_);
        glClear(GL_DEPTH_BUFFER_BIT);
        for (const RigidCaster& caster : kept_) DrawRigid(caster, meshes);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, keptFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    // The copy overwrites the whole depth buffer, so framebuffer_ needs no clear of its own.
    glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // Rebinds both targets to the sampled map; Render relies on this binding for the skinned
    // casters that follow.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    for (const RigidCaster& caster : rigid)
        if (!kept_.contains(caster)) DrawRigid(caster, meshes);
    previous_ = std::move(rigid);
}

// Expects depth_ in use with its light matrix set, as Render does beforehand. The mesh type's
// value is the index into the array.
void GlShadowMap::DrawRigid(const RigidCaster& caster, const std::array<std::unique_ptr<GlMesh>, 5>& meshes) const {
    depth_->Set("uModel", caster.matrix);
    meshes[static_cast<size_t>(caster.mesh)]->Draw();
}

// Hashes float values rather than bytes: 0.0 and -0.0 compare equal, so they must hash alike for
// the set to find them.
size_t GlShadowMap::RigidCasterHash::operator()(const RigidCaster& caster) const {
    size_t hash = static_cast<size_t>(caster.mesh);
    const float* values = &caster.matrix[0][0];
    for (int i = 0; i < 16; ++i) hash = hash * 1099511628211u ^ std::hash<float>{}(values[i]);
    return hash;
}

}  // namespace hb
