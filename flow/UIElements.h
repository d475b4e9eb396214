#pragma once

#include "engine/data/Described.h"
#include "engine/scene/Ref.h"

namespace hb {

class Text;
template <class T>
class TypeBuilder;

// The level's HUD texts that the level manager holds for others: the failure message (written by
// failure zones and timed places), the hint line (written by place objectives) and a reason line.
struct UIElements {
    HB_RECORD(UIElements)
    static void Describe(TypeBuilder<UIElements>& type);

    Ref<Text> levelFailedText;
    Ref<Text> hintText;
    Ref<Text> levelFailedReason;
};

}  // namespace hb
