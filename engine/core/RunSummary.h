#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hb {

class Scene;

// The closing line of a headless run: one JSON object. The engine writes the scene, frame count,
// times and world hash; game subsystems add sections of their own (the player's state).
class RunSummary {
public:
    using Section = std::function<std::optional<nlohmann::json>(Scene& scene)>;

    // Registered from static initialisers; a section that answers nothing is left out.
    static bool AddSection(std::string name, Section section);
    static void WriteSections(Scene& scene, nlohmann::json& summary);

private:
    struct Entry {
        std::string name;
        Section section;
    };
    static std::vector<Entry>& Sections();
};

}  // namespace hb
