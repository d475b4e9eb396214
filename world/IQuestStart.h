#pragma once

namespace hb {

// The level's quest registry as the skydive sees it: on landing the dive starts the level's quest
// again, which now wakes the player instead of the dive. The registry lives above the world and
// implements this; it is found in the scene with the usual lookup.
class IQuestStart {
public:
    virtual ~IQuestStart() = default;

    virtual void StartQuest() = 0;
};

}  // namespace hb
