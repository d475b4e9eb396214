#pragma once

namespace hb {

// A level's tutorial as the quest sees it: whether all of its steps are done. The tutorial lives
// above the quests and implements this; a tutorial objective holds it as a scene reference.
class ITutorialProgress {
public:
    virtual ~ITutorialProgress() = default;

    virtual bool IsTutorialCompleted() const = 0;
};

}  // namespace hb
