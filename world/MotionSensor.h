#pragma once

#include "world/TriggerAction.h"

namespace hb {

template <class T>
class TypeBuilder;

// Samples the player in its volume five times a second once started, and raises OnDetection
// when it has sensed for more than two seconds while the player stood upright. Crouching pauses
// detection, not the count. The scene starts and ends it, usually from the enter and exit lists.
class MotionSensor : public TriggerAction {
    HB_TYPE(MotionSensor, TriggerAction)

public:
    static constexpr float kSamplePeriod = 0.2f;
    static constexpr float kDetectAfter = 2.0f;

    static void Describe(TypeBuilder<MotionSensor>& type);

    EventList OnDetection;

    void StartSensor();
    void EndSensor();
    void Sensing();

    float SenseTime() const { return seneseTime; }

private:
    float seneseTime = 0.0f;
};

}  // namespace hb
