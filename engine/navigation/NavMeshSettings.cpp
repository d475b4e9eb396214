/*
 * Turns the "navigation" object of a scene into checked build settings. Describe ties the data
 * keys to the fields, Read fills them and tests their ranges, and FromScene supplies the error
 * context and falls back to the defaults when Read throws. The codec converts between a list of
 * layers and the bit mask.
 */
#include "engine/navigation/NavMeshSettings.h"

#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace hb {

HB_REGISTER(NavMeshSettings);

void NavMeshSettings::Describe(TypeBuilder<NavMeshSettings>& type) {
    type.Field("agentRadius", &NavMeshSettings::agentRadius)
        .Field("agentHeight", &NavMeshSettings::agentHeight)
        .Field("agentClimb", &NavMeshSettings::agentClimb)
        .Field("agentSlope", &NavMeshSettings::agentSlope)
        .Field("cellSize", &NavMeshSettings::cellSize)
        .Field("cellHeight", &NavMeshSettings::cellHeight)
        .Field("walkableLayers", &NavMeshSettings::walkableLayers)
        .Field("cache", &NavMeshSettings::cache);
}

void Codec<LayerSet>::Read(const Json& value, LayerSet& out, ReadContext& context) {
    if (!value.is_array()) codec_detail::Expected(context, "an array of layer names or numbers", value);
    // Clears the default of all layers, so that only the listed ones count: layers 0 and 12 give
    // 0x1001, a repeated layer changes nothing, and an empty list selects none.
    out.mask = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        ReadContext::Scope scope(context, i);
        out.mask |= 1u << Layers::Read(value[i], context);
    }
}

// Layers are written as numbers even if they were read as names; 0x1001 becomes [0, 12].
Json Codec<LayerSet>::Write(const LayerSet& value) {
    Json layers = Json::array();
    for (int layer = 0; layer < Layers::kCount; ++layer)
        if (value.Contains(layer)) layers.push_back(layer);
    return layers;
}

namespace {
// The smallest cell keeps the voxel grid of an ordinary level within memory.
constexpr float kMinimumCell = 0.01f;

// The scope adds the field's name to the context before failing, so the error points at the value
// and not just at the object around it.
void Require(bool ok, ReadContext& context, const char* field, const char* what) {
    if (ok) return;
    ReadContext::Scope scope(context, field);
    context.Fail(what);
}
}  // namespace

NavMeshSettings NavMeshSettings::Read(const Json& navigation, ReadContext& context) {
    NavMeshSettings settings;
    StaticType().ReadFields(&settings, navigation, context);
    // Tested after all fields are read, so defaults for absent keys pass through the same checks.
    Require(settings.agentRadius >= 0.0f, context, "agentRadius", "expected a radius of 0 or more");
    Require(settings.agentHeight > 0.0f, context, "agentHeight", "expected a height above 0");
    Require(settings.agentClimb >= 0.0f, context, "agentClimb", "expected a climb of 0 or more");
    Require(settings.agentSlope >= 0.0f && settings.agentSlope < 90.0f, context, "agentSlope",
            "expected a slope from 0 up to (not including) 90 degrees");
    Require(settings.cellSize >= kMinimumCell, context, "cellSize", "expected a cell size of 0.01 or more");
    Require(settings.cellHeight >= kMinimumCell, context, "cellHeight", "expected a cell height of 0.01 or more");
    return settings;
}

NavMeshSettings NavMeshSettings::FromScene(const Scene& scene) {
    const Json& all = scene.settings();
    // Having no "navigation" object is normal and gives the defaults without a log line.
    if (!all.is_object() || !all.contains("navigation")) return {};
    ReadContext context(fmt::format("scene \"{}\"", scene.name()), nullptr);
    ReadContext::Scope settingsScope(context, "settings");
    ReadContext::Scope navigationScope(context, "navigation");
    try {
        return Read(all["navigation"], context);
    } catch (const DataError& failure) {
        Log::Error("{}; the nav mesh uses the default settings", failure.what());
        return {};
    }
}

}  // namespace hb
