#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/flow/FlowScenario.h"
#include "tests/support/Probe.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialManager.h"

#include <string>
#include <vector>

namespace hb::test {

// A tutorial fixture (tests/fixtures/tutorial) played headless on a data folder of its own.
// Series.json: three key steps registered as orders 2, 0, 1, with probes under "Counts" that
// count each step's start and end lists. House.json: a small level with a player, a key and a
// guard, and one step of every kind.
class TutorialScenario : public FlowScenario {
protected:
    static std::string SeriesFixture() { return Fixture("tutorial/Series.json").string(); }
    static std::string HouseFixture() { return Fixture("tutorial/House.json").string(); }

    TutorialManager& manager() { return *Object("Tutorial").GetComponent<TutorialManager>(); }
    template <class T = Tutorial>
    T& Step(const std::string& name) {
        T* step = Object("Tutorial/" + name).GetComponent<T>();
        if (!step) throw std::runtime_error("no step " + name);
        return *step;
    }
    std::string CurrentStep() { return manager().currentTutorial ? manager().currentTutorial->gameObject().name : ""; }
    const std::string& ShownText() { return Object("TutorialUi/Explanation").GetComponent<Text>()->text; }
    int Count(const std::string& probe) { return Object("Counts/" + probe).GetComponent<Probe>()->hits; }

    // Gives the named step order 0 and the step that had it the named one's order; only before
    // the tutorial begins (1 s in).
    void MakeFirst(const std::string& name) {
        Tutorial& chosen = Step(name);
        for (const Ref<Tutorial>& step : manager().tutorials)
            if (step && step->order == 0) step->order = chosen.order;
        chosen.order = 0;
    }

    std::vector<std::string> ErrorLines() {
        std::vector<std::string> errors;
        for (const CapturingLogSink::Line& line : log_.lines)
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        return errors;
    }
};

}  // namespace hb::test
