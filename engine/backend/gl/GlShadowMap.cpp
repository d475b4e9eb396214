#include "engine/backend/gl/GlShadowMap.h"

#include "engine/backend/gl/GlShaders.h"
#include "engine/backend/gl/GlSkinnedRenderer.h"
#include "engine/render/RenderQueue.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace hb {

std::unique_ptr<GlShadowMap> GlShadowMap::Create(bool es, std::string& error, int size) {
    std::unique_ptr<GlShadowMap> map(new GlShadowMap());
    map->size_ = size;
    map->depth_ = GlProgram::Build(gl_shaders::kShadowVertex, gl_shaders::kShadowFragment, es, error);
    if (!map->depth_) return nullptr;
    glGenTextures(1, &map->texture_);
    glBindTexture(GL_TEXTURE_2D, map->texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &map->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, map->framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map->texture_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        error = "the shadow map's framebuffer is incomplete";
        return nullptr;
    }
    return map;
}

GlShadowMap::~GlShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

namespace {
constexpr float kDepthRange = 120.0f;
}  // namespace

bool GlShadowMap::InBox(const Mat4& view, const Vec3& centre, const DrawItem& item) {
    Vec3 at = Vec3(view * Vec4(item.center, 1.0f)) - centre;
    Vec3 reach = Vec3(kHalfExtent, kHalfExtent, kDepthRange * 0.5f) + Vec3(item.radius);
    return std::abs(at.x) <= reach.x && std::abs(at.y) <= reach.y && std::abs(at.z) <= reach.z;
}

Mat4 GlShadowMap::Render(const std::vector<DrawItem>& casters, const std::array<std::unique_ptr<GlMesh>, 5>& meshes,
                         GlSkinnedRenderer& skinned, const Vec3& lightDirection, const Vec3& focus) {
    Vec3 up = std::abs(lightDirection.y) > 0.99f ? kForward : kUp;
    Mat4 view = glm::lookAtLH(Vec3(0.0f), lightDirection, up);
    // The focus in light space, rounded to whole texels.
    Vec3 centre = Vec3(view * Vec4(focus, 1.0f));
    float texel = 2.0f * kHalfExtent / static_cast<float>(size_);
    centre.x = std::floor(centre.x / texel) * texel;
    centre.y = std::floor(centre.y / texel) * texel;
    Mat4 projection = glm::orthoLH_NO(centre.x - kHalfExtent, centre.x + kHalfExtent, centre.y - kHalfExtent,
                                      centre.y + kHalfExtent, centre.z - kDepthRange * 0.5f, centre.z + kDepthRange * 0.5f);
    Mat4 lightViewProjection = projection * view;

    GLint previousFramebuffer = 0;
    GLint previousViewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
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
    for (const DrawItem& item : casters) {
        if (item.skin || !InBox(view, centre, item)) continue;
        depth_->Set("uModel", item.matrix);
        meshes[static_cast<size_t>(item.mesh)]->Draw();
    }
    const GlProgram& skinnedDepth = skinned.depth();
    skinnedDepth.Use();
    skinnedDepth.Set("uLightViewProjection", lightViewProjection);
    for (const DrawItem& item : casters)
        if (item.skin && InBox(view, centre, item)) skinned.Draw(*item.skin, skinnedDepth);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);

    const Mat4 toTexture = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    return toTexture * lightViewProjection;
}

}  // namespace hb
