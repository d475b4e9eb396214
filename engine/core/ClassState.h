#pragma once

#include <memory>
#include <unordered_map>

namespace hb {

// State that a class keeps for the whole game (its class-wide events, its scene singleton)
// but that belongs to one runtime, so that two runtimes in one process never see each other's.
// Each piece is made on first use, keyed by the address of something the class owns.
class ClassState {
public:
    template <class T>
    T& Get(const void* key) {
        std::shared_ptr<void>& slot = slots_[key];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    // None until Get has made it.
    template <class T>
    T* Find(const void* key) const {
        auto it = slots_.find(key);
        return it == slots_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    std::unordered_map<const void*, std::shared_ptr<void>> slots_;
};

}  // namespace hb
