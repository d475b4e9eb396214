#include "flow/Settings.h"

#include "engine/audio/AudioListener.h"
#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/scene/WiringCheck.h"
#include "engine/ui/Text.h"
#include "flow/DataHandler.h"

namespace hb {

HB_REGISTER(Settings);

void Settings::Describe(TypeBuilder<Settings>& type) {
    type.Field("txt", &Settings::txt)
        .Field("val", &Settings::val)
        .Operation("SetSound", &Settings::SetSound)
        .Operation("ToggleSound", &Settings::ToggleSound);
}

void Settings::Validate(WiringCheck& check) const {
    if (!txt) check.Missing("txt");
}

void Settings::Start() {
    if (DataHandler* handler = DataHandler::Instance()) val = handler->data->sound;
    else Log::Error("Settings: there is no data handler; the sound switch keeps its own setting");
    SetSound();
}

void Settings::SetSound() {
    AudioListener::SetVolume(val ? 1.0f : 0.0f);
    if (Text* label = txt.get()) label->text = val ? "Sound OFF" : "Sound ON";
}

void Settings::ToggleSound() {
    val = !val;
    SetSound();
}

}  // namespace hb
