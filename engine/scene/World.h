/*
 * Free functions that let game code reach the running scene without holding a reference to it.
 * Each call looks the scene up again through Runtime::Current() and forwards its arguments
 * unchanged, so a runtime must be current on the calling thread, and after a scene change the same
 * calls act on the new objects.
 */
#pragma once

#include "engine/scene/Scene.h"
#include "engine/time/Runtime.h"

#include <string_view>
#include <vector>

namespace hb {

// The running game's scene, for game code: create, copy, destroy and find objects.
inline Scene& ActiveWorld() { return Runtime::Current().scene(); }

inline GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return ActiveWorld().Instantiate(original, parent);
}
inline GameObject& Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                               Transform* parent = nullptr) {
    return ActiveWorld().Instantiate(original, position, rotation, parent);
}
inline void Destroy(GameObject& object, float delay = 0.0f) { ActiveWorld().Destroy(object, delay); }
inline void Destroy(Component& component, float delay = 0.0f) { ActiveWorld().Destroy(component, delay); }
inline void DontDestroyOnLoad(GameObject& object) { ActiveWorld().DontDestroyOnLoad(object); }

// T has to be named at the call, as no argument lets it be deduced.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return ActiveWorld().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return ActiveWorld().FindObjectsOfType<T>(includeInactive);
}
inline GameObject* FindWithTag(std::string_view tag) { return ActiveWorld().FindWithTag(tag); }

}  // namespace hb
