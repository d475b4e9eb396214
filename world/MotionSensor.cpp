/*
 * Samples the player on a repeating timer that StartSensor sets up and EndSensor cancels by the
 * same key. Each sample looks at the object the base class remembered from the last tagged body to
 * enter or leave. The sensed time outlives EndSensor; only a detection sets it back to 0.
 */
#include "world/MotionSensor.h"

#include "controller/IPlayerHud.h"
#include "controller/StatesMananger.h"
#include "engine/data/TypeBuilder.h"
#include "engine/events/EventListCodec.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneInstance.h"
#include "engine/ui/Text.h"

namespace hb {

HB_REGISTER(MotionSensor);

namespace {
constexpr const char* kSensingKey = "Sensing";
constexpr const char* kFailedText = "Avoid Walking Near Mation Sensors";
}  // namespace

void MotionSensor::Describe(TypeBuilder<MotionSensor>& type) {
    type.Field("OnDetection", &MotionSensor::OnDetection)
        .Operation("StartSensor", &MotionSensor::StartSensor)
        .Operation("EndSensor", &MotionSensor::EndSensor)
        .Operation("Sensing", &MotionSensor::Sensing);
}

void MotionSensor::StartSensor() { InvokeRepeating(kSensingKey, kSamplePeriod, kSamplePeriod, [this] { Sensing(); }); }

void MotionSensor::EndSensor() { CancelInvoke(kSensingKey); }

void MotionSensor::Sensing() {
    // Only the player is sensed; a guard or a prop that got through the tags leaves no trace.
    StatesMananger* player = triggerObject ? triggerObject->GetComponent<StatesMananger>() : nullptr;
    if (!player) return;
    Log::Info("sensing");
    // Counts samples, not measured time, so a direct call to Sensing adds 0.2 s as well.
    seneseTime += kSamplePeriod;
    // A player who stays crouched for 3 s and then stands up is detected at the next sample.
    if (player->states.isCrouching || !(seneseTime > kDetectAfter)) return;
    OnDetection.Invoke();
    // Written after the listeners have run, so it replaces any text they put there.
    if (IPlayerHud* hud = CachedInstance<IPlayerHud>::Get())
        if (Text* failed = hud->LvlFailedTxt()) failed->text = kFailedText;
    seneseTime = 0.0f;
}

}  // namespace hb
