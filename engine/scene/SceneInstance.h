#pragma once

#include "engine/log/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <string_view>

namespace hb {

// The four ways a scene singleton's class-wide Instance works. Each keeps a Ref, so an instance
// that was destroyed (with its scene) reads as none, and keeps it in the running runtime's
// ClassState, so that two runtimes in one process each have their own.
namespace scene_instance_detail {
// The address that keys a helper's record for T in the runtime.
template <class T, class Helper>
inline constexpr char kKey = 0;

template <class Record, class T, class Helper>
Record* Find() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->classState().Find<Record>(&kKey<T, Helper>) : nullptr;
}

template <class Record, class T, class Helper>
Record& Get() {
    return Runtime::Current().classState().Get<Record>(&kKey<T, Helper>);
}
}  // namespace scene_instance_detail

// Registered when the object is created and kept across scene loads; a later duplicate
// destroys itself. Call Register from Awake.
template <class T>
class PersistentInstance {
public:
    // False when another instance already holds the place; `self` is then destroyed.
    static bool Register(T& self) {
        Ref<T>& instance = scene_instance_detail::Get<Ref<T>, T, PersistentInstance>();
        if (instance && instance.get() != &self) {
            self.scene().Destroy(self.gameObject());
            return false;
        }
        instance = &self;
        self.scene().DontDestroyOnLoad(self.gameObject());
        return true;
    }
    static T* Get() {
        Ref<T>* instance = scene_instance_detail::Find<Ref<T>, T, PersistentInstance>();
        return instance ? instance->get() : nullptr;
    }
};

// Set by the component itself when the scene starts. Call Set from Start.
template <class T>
class SceneStartInstance {
public:
    static void Set(T& self) { scene_instance_detail::Get<Ref<T>, T, SceneStartInstance>() = &self; }
    static T* Get() {
        Ref<T>* instance = scene_instance_detail::Find<Ref<T>, T, SceneStartInstance>();
        return instance ? instance->get() : nullptr;
    }
};

// Searched in the scene on first use and cached; searched again once the cached one is gone. A
// search that finds none is not repeated until the scene's population changes, so that asking
// every frame for something a level lacks costs nothing.
template <class T>
class CachedInstance {
public:
    static T* Get() {
        Cache& cache = scene_instance_detail::Get<Cache, T, CachedInstance>();
        if (cache.instance) return cache.instance.get();
        uint64_t population = ActiveWorld().population();
        if (cache.missed && cache.missedAt == population) return nullptr;
        cache.instance = FindObjectOfType<T>();
        cache.missed = !cache.instance;
        cache.missedAt = population;
        return cache.instance.get();
    }
    // The same, logging `missing` as an error line when the scene has none.
    static T* Get(std::string_view missing) {
        T* found = Get();
        if (!found) Log::Error(missing);
        return found;
    }

private:
    struct Cache {
        Ref<T> instance;
        bool missed = false;
        uint64_t missedAt = 0;
    };
};

// Searched in the scene on every use.
template <class T>
class SearchedInstance {
public:
    static T* Get() { return FindObjectOfType<T>(); }
};

}  // namespace hb
