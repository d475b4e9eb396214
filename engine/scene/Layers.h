#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace hb {

class ReadContext;

// Layer numbers 0 to 31 and their names. The engine's own names are built in; the project adds
// its names from the "layers" table of assets/build.json.
class Layers {
public:
    static constexpr int kCount = 32;

    static void Configure(const std::map<std::string, int>& projectNames);
    // -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    // A layer number or name in a data file.
    static int Read(const nlohmann::json& value, ReadContext& context);
};

}  // namespace hb
