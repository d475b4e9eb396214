/*
 * Collects presses and releases as they arrive and turns them into one steady state per frame.
 * Changes stay in the sources and counters until they are latched, so the queries give the same
 * answer throughout a frame.
 */
#include "engine/backend/sdl/ButtonTable.h"

namespace hb {

void ButtonTable::SetSource(std::string_view name, int source, bool held) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), State{}).first;
    State& state = it->second;
    // Only a real change of the set is counted. A second source pressed while the first is held
    // counts as a new press.
    if (held && state.sources.insert(source).second) ++state.presses;
    else if (!held && state.sources.erase(source) > 0) ++state.releases;
}

void ButtonTable::Latch() {
    for (auto& [name, state] : buttons_) {
        state.held = !state.sources.empty();
        state.down = state.presses > 0;
        state.up = state.releases > 0;
        state.presses = 0;
        state.releases = 0;
    }
}

void ButtonTable::ReleaseAll() {
    for (auto& [name, state] : buttons_) {
        // Each held source counts as released, so the next latch reports the button as up; a late
        // release of the same source then finds nothing to erase.
        state.releases += static_cast<int>(state.sources.size());
        state.sources.clear();
    }
}

const ButtonTable::State* ButtonTable::Find(std::string_view name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : &it->second;
}

bool ButtonTable::Held(std::string_view name) const {
    const State* state = Find(name);
    return state && state->held;
}
bool ButtonTable::Down(std::string_view name) const {
    const State* state = Find(name);
    return state && state->down;
}
bool ButtonTable::Up(std::string_view name) const {
    const State* state = Find(name);
    return state && state->up;
}

}  // namespace hb
