#pragma once

#include "engine/scene/Object.h"

#include <memory>
#include <type_traits>

namespace hb {

// A checked, non-owning reference to a game object or component. It reads as empty once its
// target is destroyed, so it is safe to keep across frames and scene loads.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    T* get() const { return life_ && life_->alive ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void Reset(T* target = nullptr) {
        target_ = target;
        life_ = nullptr;
        if (!target) return;
        // Interfaces (IDamageable and the like) are not Objects themselves but are always
        // implemented by one, so the cross-cast finds the owner's life token.
        const Object* owner;
        if constexpr (std::is_base_of_v<Object, T>)
            owner = static_cast<const Object*>(target);
        else
            owner = dynamic_cast<const Object*>(target);
        if (owner) life_ = owner->Life();
        else target_ = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* target_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace hb
