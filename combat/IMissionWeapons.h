#pragma once

#include <string>
#include <vector>

namespace hb {

// The weapons the current level gives the player, in order (the first is equipped), and where
// that list was set, for error lines. The scene's quest registry implements it.
struct MissionWeaponList {
    std::vector<std::string> ids;
    std::string source;
};

class IMissionWeapons {
public:
    static constexpr const char* kNoRegistry = "There Is No Quest Manager In The Scene";

    virtual ~IMissionWeapons() = default;

    virtual MissionWeaponList CurrentMissionWeapons() const = 0;
};

}  // namespace hb
