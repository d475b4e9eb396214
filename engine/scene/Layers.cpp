/*
 * Forwards layer lookups and changes to a layer table, and reads layers from JSON as a number or a
 * name. Lookups fall back to a built-in table when no runtime is current, whereas changes go to
 * the current runtime's table.
 */
#include "engine/scene/Layers.h"

#include "engine/data/Codec.h"
#include "engine/scene/LayerTable.h"
#include "engine/time/Runtime.h"

namespace hb {

namespace {
// Outside a running game (tools, plain unit tests) names and masks read as the engine's own.
const LayerTable& Table() {
    // Built on the first call and const, so the fallback keeps the names and full masks of a new
    // table.
    static const LayerTable builtIn;
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->layers() : builtIn;
}

LayerTable& RunningTable() { return Runtime::Current().layers(); }
}  // namespace

void Layers::Configure(const std::map<std::string, int>& projectNames) { RunningTable().AddNames(projectNames); }

void Layers::ConfigureCollisions(const std::vector<IgnoredCollision>& ignored) {
    RunningTable().SetIgnoredCollisions(ignored);
}

void Layers::IgnoreLayerCollision(int a, int b, bool ignore) { RunningTable().IgnoreLayerCollision(a, b, ignore); }

bool Layers::GetIgnoreLayerCollision(int a, int b) { return Table().GetIgnoreLayerCollision(a, b); }

uint32_t Layers::CollisionMask(int layer) { return Table().CollisionMask(layer); }

int Layers::NameToLayer(const std::string& name) { return Table().NameToLayer(name); }

std::string Layers::LayerToName(int layer) { return Table().LayerToName(layer); }

int Layers::Read(const Json& value, ReadContext& context) {
    if (value.is_number_integer()) {
        // Taken as 64 bits so that the range check sees the real value: 4294967296 narrowed to 32
        // bits first would turn into 0 and pass.
        int64_t layer = value.get<int64_t>();
        if (layer < 0 || layer >= kCount) context.Fail("expected a layer from 0 to 31");
        return static_cast<int>(layer);
    }
    if (value.is_string()) {
        // A project's own name resolves only after Configure has added it to the running table.
        int layer = NameToLayer(value.get<std::string>());
        if (layer < 0) context.Fail(fmt::format("unknown layer \"{}\"", value.get<std::string>()));
        return layer;
    }
    codec_detail::Expected(context, "a layer number or name", value);
}

}  // namespace hb
