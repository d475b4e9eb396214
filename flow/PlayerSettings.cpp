#include "flow/PlayerSettings.h"

#include "engine/audio/AudioMixer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace hb {

namespace {

using Json = nlohmann::json;

struct VolumeField {
    const char* key;
    std::optional<float> PlayerSettings::*member;
};

constexpr VolumeField kVolumes[] = {
    {"effectsVolume", &PlayerSettings::effectsVolume},
    {"musicVolume", &PlayerSettings::musicVolume},
};

bool ReadVolume(const Json& value, std::optional<float>& out) {
    if (!value.is_number()) return false;
    double decibels = value.get<double>();
    if (!(decibels >= AudioMixer::kMinVolume && decibels <= AudioMixer::kMaxVolume)) return false;
    out = static_cast<float>(decibels);
    return true;
}

}  // namespace

Json PlayerSettings::ToJson() const {
    Json document = Json::object();
    for (const VolumeField& field : kVolumes)
        if (const std::optional<float>& volume = this->*field.member) document[field.key] = *volume;
    return document;
}

std::optional<PlayerSettings> PlayerSettings::FromJson(const Json& document, std::string& error) {
    if (!document.is_object()) {
        error = fmt::format("/: expected an object of settings, got {}", document.type_name());
        return std::nullopt;
    }
    PlayerSettings settings;
    for (const VolumeField& field : kVolumes) {
        auto found = document.find(field.key);
        if (found == document.end()) continue;
        if (!ReadVolume(*found, settings.*field.member)) {
            error = fmt::format("/{}: expected decibels from {} to {}, got {}", field.key, AudioMixer::kMinVolume,
                                AudioMixer::kMaxVolume, found->dump());
            return std::nullopt;
        }
    }
    return settings;
}

}  // namespace hb
