#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace hb {

// One runtime's layer names and which layers meet in its physics world. The engine's own names
// are built in; the runtime adds the project's from its build list. See Layers, which reads the
// running runtime's table.
class LayerTable {
public:
    static constexpr int kCount = 32;
    using IgnoredCollision = std::pair<int, uint32_t>;

    LayerTable();

    void AddNames(const std::map<std::string, int>& projectNames);
    // -1 when no layer has that name.
    int NameToLayer(const std::string& name) const;
    std::string LayerToName(int layer) const;

    void SetIgnoredCollisions(const std::vector<IgnoredCollision>& ignored);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    uint32_t CollisionMask(int layer) const;

    static bool Valid(int layer) { return layer >= 0 && layer < kCount; }

private:
    std::map<std::string, int> names_;
    std::array<uint32_t, kCount> collisionMasks_{};
};

}  // namespace hb
