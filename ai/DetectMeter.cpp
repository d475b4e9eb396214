#include "ai/DetectMeter.h"

#include "ai/EnemyStatesManager.h"
#include "controller/StatesMananger.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/WiringCheck.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace hb {

HB_REGISTER(DetectMeter);

namespace {
constexpr Vec4 kDetected{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Vec4 kUnseen{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kDiamondTurn = 45.0f;  // degrees about the screen's normal
// The diamond is a little smaller than the square, so that its corners keep clear of its neighbours.
constexpr float kDiamondScale = 0.8f;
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
    if (!detectCol) return;
    detectCol->color = detected ? kDetected : kUnseen;
    ShowShape(detected);
}

// The light turns and shrinks about its pivot; it is moved back so that it does so about its
// own centre.
void DetectMeter::ShowShape(bool detected) {
    Transform& light = detectCol->transform();
    const auto* rect = detectCol->GetComponent<RectTransform>();
    if (!detected || !rect) {
        light.SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
        light.SetLocalScale(Vec3(1.0f));
        light.SetLocalPosition(Vec3(0.0f));
        return;
    }
    Quat turn = Rotation::Euler(0.0f, 0.0f, kDiamondTurn);
    Vec3 centre((Vec2(0.5f) - rect->pivot) * rect->sizeDelta, 0.0f);
    light.SetLocalRotation(turn);
    light.SetLocalScale(Vec3(kDiamondScale, kDiamondScale, 1.0f));
    light.SetLocalPosition(centre - turn * (centre * kDiamondScale));
}

void DetectMeter::Validate(WiringCheck& check) const {
    if (!detectCol) check.Missing("detectCol");
}

}  // namespace hb
