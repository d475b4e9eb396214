#pragma once

#include "engine/scene/Component.h"

namespace hb {

class Scene;

// What the player has done since the game started: the alarms raised and the seconds played in
// every level that ended, and how many ended. Kept across scene loads on an object of its own,
// made the first time a level ends; the ending screen shows it. Not saved: a new start counts
// afresh.
class PlayTotals : public Component {
    HB_TYPE(PlayTotals, Component)

public:
    // The kept totals, made in `scene` if no level has ended yet.
    static PlayTotals& In(Scene& scene);
    static PlayTotals* Instance();

    void AddLevel(int alarms, double seconds);
    int alarms() const { return alarms_; }
    double seconds() const { return seconds_; }
    int levelsPlayed() const { return levelsPlayed_; }

    void Awake() override;

private:
    int alarms_ = 0;
    double seconds_ = 0.0;
    int levelsPlayed_ = 0;
};

}  // namespace hb
