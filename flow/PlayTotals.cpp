/*
 * Registers the component with PersistentInstance in Awake, so that In can return the registered
 * one and creates an object only when there is none, and sums the alarms and seconds passed in for
 * each level.
 */
#include "flow/PlayTotals.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneInstance.h"

namespace hb {

HB_REGISTER(PlayTotals);

PlayTotals& PlayTotals::In(Scene& scene) {
    if (PlayTotals* totals = Instance()) return *totals;
    return *scene.CreateObject("PlayTotals").AddComponent<PlayTotals>();
}

PlayTotals* PlayTotals::Instance() { return PersistentInstance<PlayTotals>::Get(); }

void PlayTotals::Awake() { PersistentInstance<PlayTotals>::Register(*this); }

void PlayTotals::AddLevel(int alarms, double seconds) {
    alarms_ += alarms;
    seconds_ += seconds;
    levelsPlayed_ += 1;
}

}  // namespace hb
