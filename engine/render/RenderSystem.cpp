/*
 * Holds the light, fog and global shader values of the current runtime and gives game code static
 * access to them. The settings come from the scene's JSON, read when the system is created and
 * again when a scene loads. RenderSettings and Shader then work on that same state through
 * CurrentRender, so changes made by game code last until the next scene load resets the settings.
 * Without a runtime the setters do nothing and the getters return defaults.
 */
#include "engine/render/RenderSystem.h"

#include "engine/data/Codec.h"

#include "engine/data/DataError.h"
#include "engine/data/ReadContext.h"
#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/time/Runtime.h"

namespace hb {

HB_REGISTER(SceneRenderSettings);

// The density check returns an empty string to accept a value, or else the words for what was
// expected.
void SceneRenderSettings::Describe(TypeBuilder<SceneRenderSettings>& type) {
    type.Field("fog", &SceneRenderSettings::fog)
        .Field("fogDensity", &SceneRenderSettings::fogDensity,
               [](float density) { return density < 0.0f ? std::string("a density of 0 or more") : std::string(); })
        .Field("fogColor", &SceneRenderSettings::fogColor)
        .Field("ambientLight", &SceneRenderSettings::ambientLight)
        .Field("backgroundColor", &SceneRenderSettings::backgroundColor);
}

// The system may be created after the scene has loaded, too late for OnSceneLoaded, so it reads
// the current scene's settings itself.
RenderSystem::RenderSystem() {
    if (Runtime* runtime = Runtime::TryCurrent()) ApplySceneSettings(runtime->scene());
}

void RenderSystem::OnSceneLoaded(Scene& scene) { ApplySceneSettings(scene); }

void RenderSystem::ApplySceneSettings(const Scene& scene) {
    // Reset before the early return, so that a scene without render settings does not inherit the
    // last scene's fog or light.
    settings = SceneRenderSettings{};
    const nlohmann::json& all = scene.settings();
    if (!all.is_object() || !all.contains("render")) return;
    ReadContext context(scene.name(), nullptr);
    // The scopes follow the nesting of the JSON, so that an error can name the place, and must
    // stay alive during the read.
    ReadContext::Scope settingsScope(context, "settings");
    ReadContext::Scope renderScope(context, "render");
    // Read into a separate record: if a field throws half-way, the fields already read are
    // discarded and the defaults stay whole.
    SceneRenderSettings read;
    try {
        Codec<SceneRenderSettings>::Read(all["render"], read, context);
        settings = read;
    } catch (const DataError& error) {
        Log::Error("{}; the scene is drawn with the default light and no fog", error.what());
    }
}

void RenderSystem::Render() {
    if (backend) backend->RenderFrame(Runtime::Current().scene());
}

namespace {
// GetSystem creates the system on first use, so even a getter may cause the scene's settings to be
// read.
RenderSystem* CurrentRender() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? &runtime->GetSystem<RenderSystem>() : nullptr;
}
}  // namespace

bool RenderSettings::fog() {
    RenderSystem* render = CurrentRender();
    return render && render->settings.fog;
}
void RenderSettings::SetFog(bool enabled) {
    if (RenderSystem* render = CurrentRender()) render->settings.fog = enabled;
}
float RenderSettings::fogDensity() {
    RenderSystem* render = CurrentRender();
    return render ? render->settings.fogDensity : SceneRenderSettings{}.fogDensity;
}
void RenderSettings::SetFogDensity(float density) {
    // Keeps the same lower bound as the scene file's check, but clamps instead of refusing: -0.5
    // is stored as 0.
    if (RenderSystem* render = CurrentRender()) render->settings.fogDensity = std::max(density, 0.0f);
}
Vec4 RenderSettings::fogColor() {
    RenderSystem* render = CurrentRender();
    return render ? render->settings.fogColor : SceneRenderSettings{}.fogColor;
}
void RenderSettings::SetFogColor(const Vec4& color) {
    if (RenderSystem* render = CurrentRender()) render->settings.fogColor = color;
}
Vec4 RenderSettings::ambientLight() {
    RenderSystem* render = CurrentRender();
    return render ? render->settings.ambientLight : SceneRenderSettings{}.ambientLight;
}
void RenderSettings::SetAmbientLight(const Vec4& color) {
    if (RenderSystem* render = CurrentRender()) render->settings.ambientLight = color;
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
    RenderSystem* render = CurrentRender();
    if (!render) return;
    // The map's transparent comparison lets find take the string_view directly; a std::string is
    // built only when a name is first set.
    auto it = render->globalFloats.find(name);
    if (it != render->globalFloats.end()) it->second = value;
    else render->globalFloats.emplace(std::string(name), value);
}

float Shader::GetGlobalFloat(std::string_view name) {
    RenderSystem* render = CurrentRender();
    if (!render) return 0.0f;
    auto it = render->globalFloats.find(name);
    return it == render->globalFloats.end() ? 0.0f : it->second;
}

}  // namespace hb
