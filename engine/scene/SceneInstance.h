#pragma once

#include "engine/log/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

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

// Searched in the scene on first use and cached; searched again once the cached one is gone.
template <class T>
class CachedInstance {
public:
    static T* Get() {
        if (!instance_) instance_ = FindObjectOfType<T>();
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
};

// Searched in the scene on every use.
template <class T>
class SearchedInstance {
public:
    static T* Get() { return FindObjectOfType<T>(); }
};

}  // namespace hb
