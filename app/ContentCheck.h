#pragma once

#include <string>
#include <vector>

namespace hb {

class Component;
class Runtime;
class Scene;

// What `housebreak check` looks for in a scene once it is loaded, beyond what loading and the
// wiring check report: places the nav mesh does not cover or cannot reach, a quest registry
// shorter than the level table, a locked door whose key is nowhere to be picked up, tutorial step
// orders that do not run 0, 1, 2..., a way out of the level's bounds from a spawn point. Each
// problem is one line, "<file>: <object path>: <what is wrong>", or "<file>: <JSON pointer>:
// <what is wrong>" where the file describes the component.
class ContentCheck {
public:
    // `enclosure`: whether to flood the level for a way out of its bounds.
    ContentCheck(Runtime& runtime, std::string file, bool enclosure = true);

    std::vector<std::string> Run();

private:
    struct Place {
        std::string path;
        float position[3];
    };

    void CheckSpawnPoints();
    void CheckRoutes();
    void CheckReachable();
    void CheckQuests();
    void CheckDoors();
    void CheckTutorialOrder();
    void CheckEnclosure();
    bool PlaysALevel() const;
    void Report(const std::string& path, const std::string& what);
    void Report(const Component& component, const std::string& field, const std::string& what);

    Runtime& runtime_;
    std::string file_;
    bool enclosure_;
    std::vector<Place> spawns_;
    std::vector<std::string> problems_;
};

}  // namespace hb
