#pragma once

#include "engine/scene/Component.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace hb {

// dynamic_cast<T*> of a component, for the component lookups that run many times a frame. A cast
// that fails, or that crosses to an interface (IAlertable, ITakeDownTarget), searches the whole
// class tree and compares class names on the way. Its answer, the offset from the component to
// its T or none, depends only on the component's own class, so each thread keeps the answers of
// the classes it met last in a small table, one slot per class by its address.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        using Target = std::remove_const_t<T>;
        constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
        constexpr size_t kSlots = 64;
        struct Answer {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = kNone;
        };
        thread_local std::array<Answer, kSlots> answers;
        if (!component) return nullptr;
        const std::type_info* type = &typeid(*component);
        Answer& answer = answers[(reinterpret_cast<uintptr_t>(type) >> 4) % kSlots];
        if (answer.type != type) {
            Target* cast = dynamic_cast<Target*>(component);
            answer = {type, cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : kNone};
        }
        if (answer.offset == kNone) return nullptr;
        return reinterpret_cast<Target*>(reinterpret_cast<char*>(component) + answer.offset);
    }
}

}  // namespace hb
