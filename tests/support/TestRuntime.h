#pragma once

#include "engine/time/Runtime.h"
#include "tests/support/Probe.h"
#include "tests/support/TestPaths.h"

namespace hb::test {

// A headless runtime on the engine fixtures' assets, with the probe journal emptied.
inline Runtime::Options EngineFixtureOptions() {
    Runtime::Options options;
    options.assetsRoot = Fixture("engine");
    return options;
}

inline std::vector<std::string> TakeJournal() {
    std::vector<std::string> journal = std::move(Probe::Journal());
    Probe::Journal().clear();
    return journal;
}

}  // namespace hb::test
