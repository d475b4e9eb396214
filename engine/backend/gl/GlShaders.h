/*
 * Holds the GLSL text for surfaces, particles, full-screen passes and 2D draw lists. Fragment
 * shaders that call ApplyFog need kFogPrelude in front, and full-screen ones need
 * kFullScreenPrelude, which declares their input, output and image. Attribute locations are fixed
 * in the text and must agree with the vertex layouts set up in C++. Uniforms are found by name, so
 * renaming one here means renaming it where it is set.
 */
#pragma once

// The renderer's own shaders, in the subset shared by GLSL 3.30 and GLSL ES 3.00 (GlProgram adds
// the version line).
namespace hb::gl_shaders {

// The world position is passed on because both the fog and the world tiling need it.
inline constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Exponential-squared fog by distance from the camera; put before the fragment shaders that use it.
inline constexpr const char* kFogPrelude = R"(
uniform vec3 uCameraPosition;
uniform float uFogDensity;
uniform vec3 uFogColor;
vec3 ApplyFog(vec3 color, vec3 world) {
    float fogDistance = uFogDensity * length(world - uCameraPosition);
    return mix(uFogColor, color, clamp(exp(-fogDistance * fogDistance), 0.0, 1.0));
}
)";

inline constexpr const char* kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform float _WorldTiling;
uniform vec4 uColor;
uniform float uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec2 uv = vUv;
    if (_WorldTiling > 0.0) {
        vec3 a = abs(n);
        uv = (a.y >= a.x && a.y >= a.z) ? vWorld.xz : (a.x >= a.z ? vWorld.zy : vWorld.xy);
        uv /= _WorldTiling;
    }
    vec4 base = texture(_MainTex, uv * _MainTex_ST.xy + _MainTex_ST.zw) * uColor;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 lit = base.rgb * (ambient + uLightColor * diffuse);
    fragColor = vec4(ApplyFog(mix(base.rgb, lit, uLit), vWorld), base.a);
}
)";

// There is no model matrix since the corners arrive in world space.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Turns the square into a soft disc. Alpha is full at the centre, 0.25 of that halfway out and
// zero from distance 1 on, which includes the square's corners.
inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
void main() {
    float falloff = clamp(1.0 - length(vCorner), 0.0, 1.0);
    fragColor = vec4(ApplyFog(vColor.rgb, vWorld), vColor.a * falloff * falloff);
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

}  // namespace hb::gl_shaders
