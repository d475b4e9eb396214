#pragma once

#include <string>
#include <string_view>

// The renderer's own shaders, in the subset shared by GLSL 3.30 and GLSL ES 3.00 (GlProgram adds
// the version line).
namespace hb::gl_shaders {

// A shader's source: a shared prelude, then the shader's own text.
inline std::string WithPrelude(std::string_view prelude, std::string_view body) {
    std::string source;
    source.reserve(prelude.size() + body.size());
    source.append(prelude).append(body);
    return source;
}

// What every vertex shader of a surface hands on to the surface and see-through fragment
// shaders: rigid shapes and skinned bodies alike end their main() with EmitSurface. The work that
// is the same over a box's face is done here, once a corner, not at every pixel: the normal comes
// out of unit length, and the texture coordinate is final, world tiling included (the projection
// follows the corner's normal, which is the face's on a box).
inline constexpr const char* kSurfaceVertexOutput = R"(
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 _MainTex_ST;
uniform float _WorldTiling;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vShadow;
invariant gl_Position;
vec2 TextureCoordinate(vec3 world, vec3 n, vec2 uv) {
    if (_WorldTiling > 0.0) {
        vec3 a = abs(n);
        uv = (a.y >= a.x && a.y >= a.z) ? world.xz : (a.x >= a.z ? world.zy : world.xy);
        uv /= _WorldTiling;
    }
    return uv * _MainTex_ST.xy + _MainTex_ST.zw;
}
void EmitSurface(vec4 world, vec3 normal, vec2 uv) {
    vec3 n = normalize(normal);
    vWorld = world.xyz;
    vShadow = (uShadowMatrix * world).xyz;
    vNormal = n;
    vUv = TextureCoordinate(world.xyz, n, uv);
    gl_Position = uViewProjection * world;
}
)";

// A primitive shape placed by its model matrix.
inline constexpr const char* kRigidSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
void main() { EmitSurface(uModel * vec4(aPosition, 1.0), mat3(uNormalMatrix) * aNormal, aUv); }
)";

inline std::string SurfaceVertex() { return WithPrelude(kSurfaceVertexOutput, kRigidSurfaceVertex); }

// Exponential-squared fog by distance from the camera; put before the shaders that use it.
// FogFactor is the share of the surface's own colour that shows through the fog.
inline constexpr const char* kFogPrelude = R"(
uniform vec3 uCameraPosition;
uniform float uFogDensity;
uniform vec3 uFogColor;
float FogFactor(vec3 world) {
    vec3 offset = world - uCameraPosition;
    return clamp(exp(-uFogDensity * uFogDensity * dot(offset, offset)), 0.0, 1.0);
}
vec3 ApplyFog(vec3 color, vec3 world) { return mix(uFogColor, color, FogFactor(world)); }
)";

// Lit or unlit surfaces. With MAIN_TEXTURE defined the colour is the material's texture times
// its colour; without, the colour alone, which spares a software rasteriser the texture lookup
// (the costliest step of the shader there) on every untextured surface.
inline constexpr const char* kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
#ifdef MAIN_TEXTURE
in vec2 vUv;
uniform sampler2D _MainTex;
#endif
uniform vec4 uColor;
uniform float uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
in vec3 vShadow;
out vec4 fragColor;
// The share of light that reaches this point: one filtered comparison, the bilinear blend of the
// four nearest texels' tests, so the edge is a ramp one texel wide rather than a stair of texels;
// the map moves in whole texels, so the ramp stands still. (Each further tap costs a software
// rasteriser as much as the rest of the surface's shading.) The depth bias grows as the surface
// turns from the sun. Outside the map: fully lit. The sun's projection is orthographic, so the
// shadow coordinate needs no division.
float Sunlight(float facing) {
    vec3 p = vShadow.xyz;
    if (uShadowStrength <= 0.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    p.z -= 0.0003 * (1.0 + 2.0 * (1.0 - facing));
    return mix(1.0, texture(uShadowMap, p), uShadowStrength);
}
void main() {
    vec3 n = vNormal;
#ifdef MAIN_TEXTURE
    vec4 base = texture(_MainTex, vUv) * uColor;
#else
    vec4 base = uColor;
#endif
    float facing = max(dot(n, -uLightDirection), 0.0);
    float diffuse = facing > 0.0 ? facing * Sunlight(facing) : 0.0;
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 lit = base.rgb * (ambient + uLightColor * diffuse);
    fragColor = vec4(ApplyFog(mix(base.rgb, lit, uLit), vWorld), base.a);
}
)";

// The surface fragment shader, with or without the main texture.
inline std::string SurfaceFragment(bool mainTexture) {
    return WithPrelude(mainTexture ? "#define MAIN_TEXTURE\n" : "", WithPrelude(kFogPrelude, kSurfaceFragment));
}

// Shapes hidden behind others, drawn with the depth test reversed: a flat tint, brighter at the
// outline, as strong as the global value SeeThroughVal (0 or less shows nothing).
inline constexpr const char* kSeeThroughFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
uniform float SeeThroughVal;
uniform vec4 uTint;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float rim = 1.0 - abs(dot(n, normalize(uCameraPosition - vWorld)));
    float strength = clamp(SeeThroughVal, 0.0, 1.0);
    fragColor = vec4(uTint.rgb * (0.6 + 0.6 * rim), uTint.a * strength * (0.45 + 0.55 * rim));
}
)";

// The shadow map's depth pass, position only; also the camera's depth pass, whose positions
// are the very ones EmitSurface computes.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
invariant gl_Position;
void main() { gl_Position = uLightViewProjection * (uModel * vec4(aPosition, 1.0)); }
)";

inline constexpr const char* kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Particles are small enough that their fog is taken at the corners: the fragment shader, run
// over many overlapping blended pixels, is left the falloff alone.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = vec4(ApplyFog(aColor.rgb, aPosition), aColor.a);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float falloff = clamp(1.0 - length(vCorner), 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * falloff * falloff);
}
)";

// A triangle that covers the screen, from gl_VertexID alone.
inline constexpr const char* kFullScreenVertex = R"(
out vec2 uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Put before the fragment shader files of image-effect materials.
inline constexpr const char* kFullScreenPrelude = R"(
in vec2 uv;
out vec4 fragColor;
uniform sampler2D _MainTex;
)";

// Compiles only behind kFullScreenPrelude, where uv, fragColor and _MainTex are declared.
inline constexpr const char* kCopyFragment = R"(
void main() { fragColor = texture(_MainTex, uv); }
)";

// Positions are flat, so the projection matrix alone decides how they map to the screen.
inline constexpr const char* kDrawListVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The vertex colour tints the texture; a white texel leaves the plain colour.
inline constexpr const char* kDrawListFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Draw-list commands without a texture: plain rectangles such as a screen's shade, which cover
// many pixels and need no texture lookup.
inline constexpr const char* kDrawListSolidFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace hb::gl_shaders
