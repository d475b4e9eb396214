#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <cstdint>

namespace hb {

// What a list of a scene's components, chosen by kind and by where they hang, depends on: the
// scene, its population (components gained, objects made active) and the count of parent and
// layer changes. While the stamp still matches, such a list taken before is still whole.
class SceneListingStamp {
public:
    bool Matches(const Scene& scene) const {
        return scene_ == &scene && population_ == scene.population() &&
               arrangement_ == GameObject::arrangementChanges();
    }

    void Take(const Scene& scene) {
        scene_ = &scene;
        population_ = scene.population();
        arrangement_ = GameObject::arrangementChanges();
    }

private:
    const Scene* scene_ = nullptr;
    uint64_t population_ = 0;
    uint64_t arrangement_ = 0;
};

}  // namespace hb
