#pragma once

#include "engine/data/Asset.h"
#include "engine/scene/Object.h"

#include <type_traits>

namespace hb {

// Described types are handled through a void* to their root: Object for scene objects, Asset for
// assets, the type itself for plain records. Casting through the root keeps base-class fields
// right whatever the layout of the derived class.
template <class T>
struct Holder {
    using Root = std::conditional_t<std::is_base_of_v<Object, T>, Object,
                                    std::conditional_t<std::is_base_of_v<Asset, T>, Asset, T>>;

    static T* From(void* holder) { return static_cast<T*>(static_cast<Root*>(holder)); }
    static const T* From(const void* holder) { return static_cast<const T*>(static_cast<const Root*>(holder)); }
    static void* To(T* object) { return static_cast<void*>(static_cast<Root*>(object)); }
    static const void* To(const T* object) { return static_cast<const void*>(static_cast<const Root*>(object)); }
};

}  // namespace hb
