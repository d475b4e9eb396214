/*
 * Keeps the enabled animators in a list and advances them once a frame. Remove only empties an
 * entry; the next Animate erases the empty ones before it takes its snapshot.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"

#include <algorithm>

namespace hb {

int AnimationSystem::Add(Animator& animator) {
    animators_.emplace_back(&animator);
    // The count does not go down when an animator leaves.
    return added_++;
}

void AnimationSystem::Remove(Animator& animator) {
    auto found = std::find_if(animators_.begin(), animators_.end(),
                              [&](const Ref<Animator>& entry) { return entry.get() == &animator; });
    if (found != animators_.end()) found->Reset();
}

void AnimationSystem::Animate(float deltaSeconds) {
    std::erase_if(animators_, [](const Ref<Animator>& entry) { return !entry; });
    // A snapshot: animators enabled by hooks and events during the step start with the next frame.
    std::vector<Animator*> running;
    running.reserve(animators_.size());
    for (const Ref<Animator>& entry : animators_) running.push_back(entry.get());
    // An earlier animator's step may have disabled this one since the snapshot.
    for (Animator* animator : running)
        if (animator->IsAlive() && animator->isActiveAndEnabled()) animator->Advance(deltaSeconds);
}

}  // namespace hb
