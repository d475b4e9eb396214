/*
 * Checks each body that enters against the tag list, then raises the scene's event list and passes
 * the message to the HUD, or to the log in a scene without one. Nothing is remembered between
 * entries, so walking in again repeats it all.
 */
#include "world/InstructionObject.h"

#include "controller/IPlayerHud.h"
#include "engine/data/TypeBuilder.h"
#include "engine/events/EventListCodec.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneInstance.h"

namespace hb {

HB_REGISTER(InstructionObject);

void InstructionObject::Describe(TypeBuilder<InstructionObject>& type) {
    type.Field("TriggerTags", &InstructionObject::TriggerTags)
        .Field("OnInstruction", &InstructionObject::OnInstruction)
        .Field("InstructionMsg", &InstructionObject::InstructionMsg)
        .Field("tutorialImg", &InstructionObject::tutorialImg);
}

// An empty TriggerTags matches no body, so such a volume stays silent.
bool InstructionObject::CheckTags(const Collider& other) const {
    for (const std::string& tag : TriggerTags)
        if (other.CompareTag(tag)) return true;
    return false;
}

void InstructionObject::OnTriggerEnter(Collider& other) {
    if (!CheckTags(other)) return;
    // Raised before the HUD lookup, so the listeners run even where there is no HUD.
    OnInstruction.Invoke();
    IPlayerHud* hud = CachedInstance<IPlayerHud>::Get();
    if (!hud) {
        Log::Info("Instruction: {}", InstructionMsg);
        return;
    }
    if (!tutorialImg) hud->ShowInstructionPanel(InstructionMsg);
    else hud->ShowInstructionPanel(InstructionMsg, tutorialImg);
}

}  // namespace hb
