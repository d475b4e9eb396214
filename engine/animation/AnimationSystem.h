#pragma once

#include "engine/scene/Ref.h"
#include "engine/time/EngineSystem.h"

#include <vector>

namespace hb {

class Animator;

// Steps every active, enabled animator at the animation moment of the frame, in the order they
// were enabled. Animators add themselves when enabled and leave when disabled; changes made
// while the animators run take effect from the next frame.
class AnimationSystem : public EngineSystem {
public:
    static constexpr SystemKind kKind = SystemKind::Animation;
    // Returns how many animators were added before it.
    int Add(Animator& animator);
    void Remove(Animator& animator);
    void Animate(float deltaSeconds) override;

private:
    std::vector<Ref<Animator>> animators_;
    int added_ = 0;
};

}  // namespace hb
