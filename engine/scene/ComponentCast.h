#pragma once

#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace hb {

// dynamic_cast<T*> of a component, for the component lookups that run many times a frame. A cast
// that fails, or that crosses to an interface (IAlertable, ITakeDownTarget), searches the whole
// class tree and compares class names on the way. Its answer, the offset from the component to
// its T or none, depends only on the component's own class, so each thread keeps the answers per
// class and a cast becomes one table lookup.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        using Target = std::remove_const_t<T>;
        if (!component) return nullptr;
        constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
        thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
        auto [known, added] = offsets.try_emplace(&typeid(*component), kNone);
        if (added) {
            if (Target* cast = dynamic_cast<Target*>(component))
                known->second = reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component);
        }
        if (known->second == kNone) return nullptr;
        return reinterpret_cast<Target*>(reinterpret_cast<char*>(component) + known->second);
    }
}

}  // namespace hb
