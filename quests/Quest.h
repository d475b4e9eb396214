#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace hb {

template <class T>
class TypeBuilder;

// One level's quest, on its own scene object.
class Quest : public Component {
    HB_TYPE(Quest, Component)

public:
    static void Describe(TypeBuilder<Quest>& type);

    // The weapon ids the player is given in this level, in order; the first is equipped.
    std::vector<std::string> missionWeapons;
};

}  // namespace hb
