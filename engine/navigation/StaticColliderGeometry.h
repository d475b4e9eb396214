#pragma once

#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSettings.h"

namespace hb {

class Collider;
class Scene;

// The triangles of a scene's static colliders: solid (not trigger) colliders with no attached
// body, enabled on active objects, on the walkable layers. Colliders of agents (on an object
// with a NavMeshAgent or under one) are left out, or agents would stand in their own holes.
// Each shape is taken as the physics world sees it, scale and all. Colliders created after
// the mesh is built are not in it.
class StaticColliderGeometry {
public:
    struct Gathered {
        NavMeshGeometry geometry;
        int colliderCount = 0;
    };

    static Gathered Gather(const Scene& scene, const LayerSet& walkableLayers);
    static bool Counts(const Collider& collider, const LayerSet& walkableLayers);
    static void Add(const Collider& collider, NavMeshGeometry& geometry);
};

}  // namespace hb
