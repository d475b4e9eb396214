#pragma once

#include "engine/data/Described.h"
#include "engine/math/MathTypes.h"
#include "engine/time/EngineSystem.h"

#include <map>
#include <string>
#include <string_view>

namespace hb {

class RenderBackend;
template <class T>
class TypeBuilder;

// A scene's lighting and fog, from its file's settings:
//
//   "settings": {"render": {"fog": true, "fogDensity": 0.03, "fogColor": [0.6, 0.65, 0.7, 1],
//                           "ambientLight": [0.35, 0.35, 0.4, 1], "backgroundColor": [...]}}
//
// Fog is exponential squared, as most engines default to: a surface at distance d keeps
// exp(-(density x d)^2) of its own colour. The background is the fog colour while fog is on.
struct SceneRenderSettings {
    HB_RECORD(SceneRenderSettings)

    static void Describe(TypeBuilder<SceneRenderSettings>& type);

    bool fog = false;
    float fogDensity = 0.01f;
    Vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    Vec4 ambientLight{0.3f, 0.3f, 0.35f, 1.0f};
    Vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
};

// The rendering state of one runtime: the scene's settings, the global shader values and the back
// end that draws (none when headless). Created on first use; a new scene's settings replace the
// old ones when it loads, and the global values stay.
class RenderSystem : public EngineSystem {
public:
    static constexpr SystemKind kKind = SystemKind::Render;
    RenderSystem();

    void OnSceneLoaded(Scene& scene) override;
    void Render() override;

    // Reads the "render" settings of a scene; a setting that does not fit is logged with the
    // scene's name and the place, and the defaults stay.
    void ApplySceneSettings(const Scene& scene);

    SceneRenderSettings settings;
    std::map<std::string, float, std::less<>> globalFloats;
    RenderBackend* backend = nullptr;
};

// The scene's fog and ambient light, for game code.
class RenderSettings {
public:
    static bool fog();
    static void SetFog(bool enabled);
    static float fogDensity();
    static void SetFogDensity(float density);
    static Vec4 fogColor();
    static void SetFogColor(const Vec4& color);
    static Vec4 ambientLight();
    static void SetAmbientLight(const Vec4& color);
};

// Values that every shader can read as a uniform float of the same name.
class Shader {
public:
    static void SetGlobalFloat(std::string_view name, float value);
    // 0 for a value never set.
    static float GetGlobalFloat(std::string_view name);
};

}  // namespace hb
