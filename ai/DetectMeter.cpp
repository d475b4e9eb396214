#include "ai/DetectMeter.h"

#include "ai/EnemyStatesManager.h"
#include "controller/StatesMananger.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/WiringCheck.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

namespace hb {

HB_REGISTER(DetectMeter);

namespace {
constexpr Vec4 kDetected{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Vec4 kUnseen{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void DetectMeter::Describe(TypeBuilder<DetectMeter>& type) {
    type.Field("detectCol", &DetectMeter::detectCol).Operation("CheckDetection", &DetectMeter::CheckDetection);
}

void DetectMeter::Start() {
    states = FindObjectOfType<StatesMananger>();
    InvokeRepeating("CheckDetection", kCheckPeriod, kCheckPeriod, [this] { CheckDetection(); });
}

void DetectMeter::CheckDetection() {
    bool detected = false;
    for (const EnemyStatesManager* guard : FindObjectsOfType<EnemyStatesManager>())
        if (guard->state() != guard::CharStates::patrol) detected = true;
    if (states) states->SetRunning(detected);
    if (detectCol) detectCol->color = detected ? kDetected : kUnseen;
}

void DetectMeter::Validate(WiringCheck& check) const {
    if (!detectCol) check.Missing("detectCol");
}

}  // namespace hb
