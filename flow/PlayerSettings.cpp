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

constexpr VolumeField kVolumeFields[] = {
    {"effectsVolume", &PlayerSettings::effectsVolume},
    {"musicVolume", &PlayerSettings::musicVolume},
    {"voicesVolume", &PlayerSettings::voicesVolume},
};

struct SensitivityField {
    const char* key;
    float LookSettings::*member;
};

constexpr SensitivityField kSensitivityFields[] = {
    {"mouse", &LookSettings::mouse},
    {"stick", &LookSettings::stick},
    {"touch", &LookSettings::touch},
};

// The object under `key`, or null when the document has none; false, with `error`, when the value
// there is no object.
bool FindSection(const Json& document, const char* key, const char* expected, const Json*& section,
                 std::string& error) {
    section = nullptr;
    auto found = document.find(key);
    if (found == document.end()) return true;
    if (!found->is_object()) {
        error = fmt::format("/{}: expected {}, got {}", key, expected, found->type_name());
        return false;
    }
    section = &*found;
    return true;
}

bool InRange(const Json& value, double low, double high) {
    return value.is_number() && value.get<double>() >= low && value.get<double>() <= high;
}

bool ReadVolumes(const Json& document, PlayerSettings& settings, std::string& error) {
    for (const VolumeField& field : kVolumeFields) {
        auto found = document.find(field.key);
        if (found == document.end()) continue;
        if (!InRange(*found, AudioMixer::kMinVolume, AudioMixer::kMaxVolume)) {
            error = fmt::format("/{}: expected decibels from {} to {}, got {}", field.key, AudioMixer::kMinVolume,
                                AudioMixer::kMaxVolume, found->dump());
            return false;
        }
        settings.*field.member = found->get<float>();
    }
    return true;
}

bool ReadKeyList(const Json& keys, const std::string& place, std::vector<std::string>& out, std::string& error) {
    if (!keys.is_array() || keys.size() > PlayerSettings::kMaxKeysPerAction) {
        error = fmt::format("{}: expected a list of at most {} key names, got {}", place,
                            PlayerSettings::kMaxKeysPerAction, keys.dump());
        return false;
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        const Json& key = keys[i];
        if (!key.is_string() || key.get<std::string>().empty() ||
            key.get<std::string>().size() > PlayerSettings::kMaxKeyNameLength) {
            error = fmt::format("{}/{}: expected a key name of 1 to {} characters, got {}", place, i,
                                PlayerSettings::kMaxKeyNameLength, key.dump());
            return false;
        }
        out.push_back(key.get<std::string>());
    }
    return true;
}

// Actions it does not know are passed over, like unknown settings.
bool ReadKeys(const Json& document, KeyBindings& bindings, std::string& error) {
    const Json* found = nullptr;
    if (!FindSection(document, "keys", "an object of actions and their keys", found, error)) return false;
    if (!found) return true;
    for (const auto& [action, keys] : found->items()) {
        if (!KeyBindings::FindAction(action)) continue;
        std::vector<std::string> names;
        if (!ReadKeyList(keys, "/keys/" + action, names, error)) return false;
        bindings.Rebind(action, std::move(names));
    }
    return true;
}

bool ReadLook(const Json& document, LookSettings& look, std::string& error) {
    const Json* found = nullptr;
    if (!FindSection(document, "look", "an object", found, error)) return false;
    if (!found) return true;
    for (const SensitivityField& field : kSensitivityFields) {
        auto value = found->find(field.key);
        if (value == found->end()) continue;
        if (!InRange(*value, LookSettings::kMinSensitivity, LookSettings::kMaxSensitivity)) {
            error = fmt::format("/look/{}: expected a sensitivity from {} to {}, got {}", field.key,
                                LookSettings::kMinSensitivity, LookSettings::kMaxSensitivity, value->dump());
            return false;
        }
        look.*field.member = value->get<float>();
    }
    if (auto inverted = found->find("inverted"); inverted != found->end()) {
        if (!inverted->is_boolean()) {
            error = fmt::format("/look/inverted: expected true or false, got {}", inverted->dump());
            return false;
        }
        look.inverted = inverted->get<bool>();
    }
    return true;
}

struct StrengthField {
    const char* key;
    float PlayerSettings::*member;
};

constexpr StrengthField kStrengthFields[] = {
    {"shake", &PlayerSettings::shakeStrength},
    {"slowMotion", &PlayerSettings::slowMotionStrength},
};

bool ReadView(const Json& document, PlayerSettings& settings, std::string& error) {
    const Json* found = nullptr;
    if (!FindSection(document, "view", "an object", found, error)) return false;
    if (!found) return true;
    if (auto fov = found->find("fieldOfView"); fov != found->end()) {
        if (!InRange(*fov, PlayerSettings::kMinFieldOfView, PlayerSettings::kMaxFieldOfView)) {
            error = fmt::format("/view/fieldOfView: expected degrees from {} to {}, got {}",
                                PlayerSettings::kMinFieldOfView, PlayerSettings::kMaxFieldOfView, fov->dump());
            return false;
        }
        settings.fieldOfView = fov->get<float>();
    }
    for (const StrengthField& field : kStrengthFields) {
        auto value = found->find(field.key);
        if (value == found->end()) continue;
        if (!InRange(*value, 0.0, 1.0)) {
            error = fmt::format("/view/{}: expected a strength from 0 (off) to 1, got {}", field.key, value->dump());
            return false;
        }
        settings.*field.member = value->get<float>();
    }
    return true;
}

Json ViewJson(const PlayerSettings& settings) {
    Json view = Json::object();
    if (settings.fieldOfView) view["fieldOfView"] = *settings.fieldOfView;
    for (const StrengthField& field : kStrengthFields)
        if (settings.*field.member != 1.0f) view[field.key] = settings.*field.member;
    return view;
}

}  // namespace

Json PlayerSettings::ToJson() const {
    Json document = Json::object();
    for (const VolumeField& field : kVolumeFields)
        if (const std::optional<float>& volume = this->*field.member) document[field.key] = *volume;
    if (!keys.rebound().empty()) document["keys"] = keys.rebound();
    if (look != LookSettings()) {
        Json& lookDocument = document["look"];
        for (const SensitivityField& field : kSensitivityFields) lookDocument[field.key] = look.*field.member;
        lookDocument["inverted"] = look.inverted;
    }
    if (Json view = ViewJson(*this); !view.empty()) document["view"] = std::move(view);
    return document;
}

std::optional<PlayerSettings> PlayerSettings::FromJson(const Json& document, std::string& error) {
    if (!document.is_object()) {
        error = fmt::format("/: expected an object of settings, got {}", document.type_name());
        return std::nullopt;
    }
    PlayerSettings settings;
    if (!ReadVolumes(document, settings, error) || !ReadKeys(document, settings.keys, error) ||
        !ReadLook(document, settings.look, error) || !ReadView(document, settings, error))
        return std::nullopt;
    return settings;
}

}  // namespace hb
