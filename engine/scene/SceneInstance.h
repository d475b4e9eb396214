#pragma once

#include "engine/log/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

#include <cstdint>

namespace hb {

// The four ways a scene singleton's class-wide Instance works. Each keeps a Ref, so an instance
// that was destroyed (with its scene) reads as none.

// Registered when the object is created and kept across scene loads; a later duplicate
// destroys itself. Call Register from Awake.
template <class T>
class PersistentInstance {
public:
    // False when another instance already holds the place; `self` is then destroyed.
    static bool Register(T& self) {
        if (instance_ && instance_.get() != &self) {
            self.scene().Destroy(self.gameObject());
            return false;
        }
        instance_ = &self;
        self.scene().DontDestroyOnLoad(self.gameObject());
        return true;
    }
    static T* Get() { return instance_.get(); }

private:
    static inline Ref<T> instance_;
};

// Set by the component itself when the scene starts. Call Set from Start.
template <class T>
class SceneStartInstance {
public:
    static void Set(T& self) { instance_ = &self; }
    static T* Get() { return instance_.get(); }

private:
    static inline Ref<T> instance_;
};

// Searched in the scene on first use and cached; searched again once the cached one is gone. A
// search that finds none is not repeated until the scenes' population changes, so that asking
// every frame for something a level lacks costs nothing.
template <class T>
class CachedInstance {
public:
    static T* Get() {
        if (instance_) return instance_.get();
        Miss now{&ActiveWorld(), Scene::Population()};
        if (missed_ == now) return nullptr;
        instance_ = FindObjectOfType<T>();
        missed_ = instance_ ? Miss{} : now;
        return instance_.get();
    }
    // The same, logging `missing` as an error line when the scene has none.
    static T* Get(std::string_view missing) {
        T* found = Get();
        if (!found) Log::Error(missing);
        return found;
    }

private:
    static inline Ref<T> instance_;
    struct Miss {
        const Scene* scene = nullptr;
        uint64_t population = 0;
        bool operator==(const Miss&) const = default;
    };
    static inline Miss missed_;
};

// Searched in the scene on every use.
template <class T>
class SearchedInstance {
public:
    static T* Get() { return FindObjectOfType<T>(); }
};

}  // namespace hb
