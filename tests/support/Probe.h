/*
 * Provides a component that tests place in scenes to see which callbacks ran and in what order.
 * All probes write to one journal that outlives any scene, so it must be emptied between checks.
 */
#pragma once

#include "engine/events.h"
#include "engine/scene.h"

#include <string>
#include <vector>

namespace hb::test {

// Records every lifecycle call as "<label>.<Callback>" in one shared journal.
class Probe : public Component {
    HB_TYPE(Probe, Component)

public:
    static void Describe(TypeBuilder<Probe>& type);
    static std::vector<std::string>& Journal();

    std::string label = "probe";
    Ref<GameObject> other;
    Ref<Probe> partner;
    int hits = 0;
    EventList onHit;

    void Hit() {
        // Counted before the event is invoked, so listeners already see the new total. AddHits
        // changes the count without invoking onHit.
        ++hits;
        onHit.Invoke();
    }
    void AddHits(int count) { hits += count; }

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* callback) { Journal().push_back(label + "." + callback); }
};

}  // namespace hb::test
