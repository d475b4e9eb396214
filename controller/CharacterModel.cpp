/*
 * Builds a character's body from a template, then gathers the bone bodies that a ragdoll will
 * need. CollectRagdoll works on the object that Create returns, after it has been parented and
 * posed.
 */
#include "controller/CharacterModel.h"

#include "engine/animation/Animator.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace hb {

GameObject& CharacterModel::Create(const Template& prefab, Transform& character, Animator* animator) {
    GameObject& model = Instantiate(prefab.root(), Vec3(0.0f), kIdentity);
    model.transform().SetParent(&character);
    // Written after parenting, so zero means the character's own origin wherever the character
    // stands.
    model.transform().SetLocalPosition(Vec3(0.0f));
    model.transform().SetLocalRotation(kIdentity);
    if (Animator* own = model.GetComponent<Animator>(); own && animator) animator->TakeOverModel(*own);
    return model;
}

CharacterModel::Ragdoll CharacterModel::CollectRagdoll(GameObject& model, const Rigidbody* own) {
    Ragdoll ragdoll;
    for (Rigidbody* body : model.GetComponentsInChildren<Rigidbody>(true)) {
        if (body == own) continue;
        body->SetKinematic(true);
        // Both lists grow together, so index i names the same bone in each; a null collider entry
        // keeps them aligned.
        ragdoll.colliders.emplace_back(body->GetComponent<Collider>());
        ragdoll.rigids.emplace_back(body);
    }
    return ragdoll;
}

}  // namespace hb
