#pragma once

// The shaders of skinned meshes, in the subset shared by GLSL 3.30 and GLSL ES 3.00 like the
// renderer's others (GlProgram adds the version line). They move each vertex by up to four bone
// matrices and otherwise feed the surface, see-through and shadow fragment shaders as the rigid
// vertex shaders do. The bone palette's size and the palette texture's width come first, as
// defines (GlSkinnedRenderer puts them there).
namespace hb::gl_shaders {

inline constexpr const char* kSkinningPrelude = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aRegion;
layout(location = 3) in vec4 aBones;
layout(location = 4) in vec4 aWeights;
uniform mat4 uBones[MAX_BONES];
mat4 SkinMatrix() {
    return uBones[int(aBones.x)] * aWeights.x + uBones[int(aBones.y)] * aWeights.y +
           uBones[int(aBones.z)] * aWeights.z + uBones[int(aBones.w)] * aWeights.w;
}
)";

// The colour is the palette texel of the vertex's region, read through the surface shader's
// main texture. Goes after kSurfaceVertexOutput (GlShaders.h), whose EmitSurface it ends with.
inline constexpr const char* kSkinnedSurfaceVertex = R"(
void main() {
    mat4 skin = SkinMatrix();
    EmitSurface(skin * vec4(aPosition, 1.0), mat3(skin) * aNormal, vec2((aRegion + 0.5) / PALETTE_WIDTH, 0.5));
}
)";

inline constexpr const char* kSkinnedShadowVertex = R"(
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (SkinMatrix() * vec4(aPosition, 1.0)); }
)";

}  // namespace hb::gl_shaders
