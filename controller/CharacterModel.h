#pragma once

#include "engine/scene/Ref.h"

#include <vector>

namespace hb {

class Animator;
class Collider;
class GameObject;
class Rigidbody;
class Template;
class Transform;

// How the player and the guards build their bodies: the model template copied under the
// character at its origin, the character's animator taking over the model's bones, and every
// bone body of the model (not the character's own) lying kinematic until a ragdoll wakes it.
class CharacterModel {
public:
    // The copy of `prefab` under `character`.
    static GameObject& Create(const Template& prefab, Transform& character, Animator* animator);

    struct Ragdoll {
        std::vector<Ref<Collider>> colliders;
        std::vector<Ref<Rigidbody>> rigids;
    };
    // The model's bone bodies and their colliders (a bone may have none), each made kinematic.
    static Ragdoll CollectRagdoll(GameObject& model, const Rigidbody* own);
};

}  // namespace hb
