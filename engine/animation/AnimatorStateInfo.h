#pragma once

#include <string>
#include <string_view>

namespace hb {

// What a layer plays: see Animator::GetCurrentAnimatorStateInfo for which state that is.
struct AnimatorStateInfo {
    std::string name;          // the state's name; empty when the layer has no state
    int nameHash = 0;          // Animator::StringToHash(name)
    // Playback position in lengths of the state: 0 at entry, 1 after one length; it keeps
    // counting past 1 (a looping state's integer part is the number of loops done).
    float normalizedTime = 0.0f;
    float length = 0.0f;       // seconds of one pass at speed 1
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

}  // namespace hb
