/*
 * Turns a scene's static colliders into input geometry for a navigation mesh. Gather walks the
 * scene's colliders, keeps those that pass Counts and hands each to Add, which reduces its
 * world-space shape to a box or a capsule. Counts and Add keep no state, so they can also be
 * called one collider at a time.
 */
#include "engine/navigation/StaticColliderGeometry.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"

namespace hb {

bool StaticColliderGeometry::Counts(const Collider& collider, const LayerSet& walkableLayers) {
    return collider.isActiveAndEnabled() && !collider.isTrigger && !collider.attachedRigidbody() &&
           walkableLayers.Contains(collider.gameObject().layer()) &&
           !collider.gameObject().GetComponentInParent<NavMeshAgent>(true);
}

void StaticColliderGeometry::Add(const Collider& collider, NavMeshGeometry& geometry) {
    ColliderShape shape = collider.worldShape();
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            geometry.AddBox(shape.center, shape.rotation, shape.halfExtents);
            break;
        case ColliderShape::Kind::Sphere:
            // A sphere goes in as a capsule whose two ends coincide, so the geometry needs no
            // sphere primitive of its own.
            geometry.AddCapsule(shape.center, shape.center, shape.radius);
            break;
        case ColliderShape::Kind::Capsule:
            geometry.AddCapsule(shape.SegmentStart(), shape.SegmentEnd(), shape.radius);
            break;
    }
}

StaticColliderGeometry::Gathered StaticColliderGeometry::Gather(const Scene& scene, const LayerSet& walkableLayers) {
    Gathered gathered;
    for (const Collider* collider : scene.FindObjectsOfType<Collider>()) {
        if (!Counts(*collider, walkableLayers)) continue;
        Add(*collider, gathered.geometry);
        // Counts accepted colliders, not triangles or colliders looked at.
        ++gathered.colliderCount;
    }
    return gathered;
}

}  // namespace hb
