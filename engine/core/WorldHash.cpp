#include "engine/core/WorldHash.h"

#include "engine/data/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "engine/time/Runtime.h"

#include <fmt/format.h>

namespace hb {

namespace {
uint64_t Fnv1a(const std::string& bytes, uint64_t hash = 0xcbf29ce484222325ull) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}
}  // namespace

uint64_t WorldHash::Of(const Scene& scene) {
    // The scene file writer already visits everything described, in a fixed order.
    // Names set by code may hold any bytes; the hash must not stop the run over them.
    uint64_t hash = Fnv1a(SceneLoader::Write(scene).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // The random stream is the running runtime's; a scene read outside a run has none.
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? Fnv1a(std::to_string(runtime->random().State()), hash) : hash;
}

std::string WorldHash::Hex(uint64_t hash) { return fmt::format("{:016x}", hash); }

}  // namespace hb
