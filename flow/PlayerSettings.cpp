/*
 * Converts the player's settings to and from a JSON document. Both directions walk the same tables
 * of keys and member pointers, so a row added to a table is read and written alike, while the
 * field of view, the two switches and the key bindings are handled by hand on both sides. Reading
 * starts from default settings and takes one section after another; the first bad value stops it,
 * and FromJson then returns nothing, so half-read settings never reach the caller. Writing leaves
 * out a section in which nothing differs from the defaults.
 */
#include "flow/PlayerSettings.h"

#include "engine/audio/AudioMixer.h"
#include "engine/input/TouchStyle.h"
#include "engine/ui/UISystem.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <utility>

namespace hb {

namespace {

using Json = nlohmann::json;

// Ties a JSON key to a pointer to member, so that one loop can reach each volume as
// `settings.*field.member`.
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
    // This points into the document itself, so it holds only while the document lives and is not
    // changed.
    section = &*found;
    return true;
}

// Both ends are allowed, and whole numbers pass as well as fractions. The type is tested first
// because get<double>() throws on a string.
bool InRange(const Json& value, double low, double high) {
    return value.is_number() && value.get<double>() >= low && value.get<double>() <= high;
}

bool ReadBool(const Json& section, const char* place, const char* key, bool& out, std::string& error) {
    auto value = section.find(key);
    // A missing key leaves `out` alone, so the default it came with stays in force.
    if (value == section.end()) return true;
    if (!value->is_boolean()) {
        error = fmt::format("/{}/{}: expected true or false, got {}", place, key, value->dump());
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool ReadVolumes(const Json& document, PlayerSettings& settings, std::string& error) {
    for (const VolumeField& field : kVolumeFields) {
        auto found = document.find(field.key);
        // The optional stays empty here, which is not the same as 0: zero decibels is a volume
        // like others and is stored and written back.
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

// An empty list is accepted and gives no names. On failure `out` may already hold the names before
// the bad one; ReadKeys drops them with its local list.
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
bool ReadKeys(const Json& document, const char* key, KeyBindings& bindings, std::string& error) {
    const Json* found = nullptr;
    if (!FindSection(document, key, "an object of actions and their keys", found, error)) return false;
    if (!found) return true;
    for (const auto& [action, keys] : found->items()) {
        // Tested before the list is looked at, so even a malformed list under an unknown action is
        // no error. The device of the bindings decides which actions are known, so "keys" and
        // "pad" can differ.
        if (!KeyBindings::FindAction(action, bindings.device())) continue;
        std::vector<std::string> names;
        if (!ReadKeyList(keys, fmt::format("/{}/{}", key, action), names, error)) return false;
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
    // The one switch among the sensitivities has no row in the float table and is read on its own;
    // ToJson writes it by hand too.
    return ReadBool(*found, "look", "inverted", look.inverted, error);
}

// A number the player chooses within a range, left out of the file at the game's own value.
struct RangedField {
    const char* key;
    float PlayerSettings::*member;
    float low;
    float high;
    const char* what;
};

// Rows are checked in this order, so when several values are bad the topmost row's error is the
// one reported.
constexpr RangedField kViewFields[] = {
    {"shake", &PlayerSettings::shakeStrength, 0.0f, 1.0f, "a strength"},
    {"slowMotion", &PlayerSettings::slowMotionStrength, 0.0f, 1.0f, "a strength"},
    {"uiScale", &PlayerSettings::uiScale, UISystem::kMinUiScale, UISystem::kMaxUiScale, "a scale"},
};

constexpr RangedField kTouchFields[] = {
    {"size", &PlayerSettings::touchSize, TouchStyle::kMinSize, TouchStyle::kMaxSize, "a size"},
    {"opacity", &PlayerSettings::touchOpacity, TouchStyle::kMinOpacity, 1.0f, "an opacity"},
};

struct PressField {
    const char* key;
    PressMode PressModes::*member;
};

constexpr PressField kPressFields[] = {
    {"crouch", &PressModes::crouch},
    {"aim", &PressModes::aim},
    {"sprint", &PressModes::sprint},
};

// Serves both directions: ReadPress finds the mode by its text, PressJson the text by its mode. A
// mode without a row here is left out of the document.
constexpr std::pair<PressMode, const char*> kPressNames[] = {{PressMode::Toggle, "toggle"}, {PressMode::Hold, "hold"}};

// The table is taken by reference to an array, so its length N is deduced and a new row needs no
// count. With a uiScale limit of 0.75 to 1.5, a value of 9 under "view" gives "/view/uiScale:
// expected a scale from 0.75 to 1.5, got 9".
template <size_t N>
bool ReadRanged(const Json& section, const char* place, const RangedField (&fields)[N], PlayerSettings& settings,
                std::string& error) {
    for (const RangedField& field : fields) {
        auto value = section.find(field.key);
        if (value == section.end()) continue;
        if (!InRange(*value, field.low, field.high)) {
            error = fmt::format("/{}/{}: expected {} from {} to {}, got {}", place, field.key, field.what, field.low,
                                field.high, value->dump());
            return false;
        }
        settings.*field.member = value->get<float>();
    }
    return true;
}

template <size_t N>
void WriteRanged(const PlayerSettings& settings, const RangedField (&fields)[N], Json& section) {
    // Default-built settings supply the values to compare with, so the defaults are kept in the
    // struct alone. Exact comparison of floats works because an untouched member holds the very
    // same value. A shake of 0.5 is written; one set back to 1 is left out, just as if it had
    // never been chosen.
    static const PlayerSettings standard;
    for (const RangedField& field : fields)
        if (settings.*field.member != standard.*field.member) section[field.key] = settings.*field.member;
}

bool ReadView(const Json& document, PlayerSettings& settings, std::string& error) {
    const Json* found = nullptr;
    if (!FindSection(document, "view", "an object", found, error)) return false;
    if (!found) return true;
    // Handled apart from kViewFields because the member is an optional: without the key it stays
    // empty, and there is no default number to compare with when writing.
    if (auto fov = found->find("fieldOfView"); fov != found->end()) {
        if (!InRange(*fov, PlayerSettings::kMinFieldOfView, PlayerSettings::kMaxFieldOfView)) {
            error = fmt::format("/view/fieldOfView: expected degrees from {} to {}, got {}",
                                PlayerSettings::kMinFieldOfView, PlayerSettings::kMaxFieldOfView, fov->dump());
            return false;
        }
        settings.fieldOfView = fov->get<float>();
    }
    // The switch is read only if the ranged values were all accepted, which keeps the first error
    // from being overwritten.
    return ReadRanged(*found, "view", kViewFields, settings, error) &&
           ReadBool(*found, "view", "radialBlur", settings.radialBlur, error);
}

bool ReadTouch(const Json& document, PlayerSettings& settings, std::string& error) {
    const Json* found = nullptr;
    if (!FindSection(document, "touch", "an object", found, error)) return false;
    return !found || ReadRanged(*found, "touch", kTouchFields, settings, error);
}

bool ReadPress(const Json& document, PressModes& press, std::string& error) {
    const Json* found = nullptr;
    if (!FindSection(document, "press", "an object", found, error)) return false;
    if (!found) return true;
    for (const PressField& field : kPressFields) {
        auto value = found->find(field.key);
        if (value == found->end()) continue;
        // A JSON value of another type simply compares unequal to the text, so 1 or null ends in
        // the same error as an unknown word. The match is exact: "Hold" is refused.
        auto named = std::find_if(std::begin(kPressNames), std::end(kPressNames),
                                  [&](const auto& name) { return *value == name.second; });
        if (named == std::end(kPressNames)) {
            error = fmt::format("/press/{}: expected \"toggle\" or \"hold\", got {}", field.key, value->dump());
            return false;
        }
        press.*field.member = named->first;
    }
    return true;
}

Json ViewJson(const PlayerSettings& settings) {
    Json view = Json::object();
    if (settings.fieldOfView) view["fieldOfView"] = *settings.fieldOfView;
    WriteRanged(settings, kViewFields, view);
    // The default is true, so false is the only value worth writing.
    if (!settings.radialBlur) view["radialBlur"] = false;
    return view;
}

Json TouchJson(const PlayerSettings& settings) {
    Json touch = Json::object();
    WriteRanged(settings, kTouchFields, touch);
    return touch;
}

Json PressJson(const PressModes& press) {
    Json modes = Json::object();
    for (const PressField& field : kPressFields)
        for (const auto& [mode, name] : kPressNames)
            if (press.*field.member == mode) modes[field.key] = name;
    return modes;
}

}  // namespace

Json PlayerSettings::ToJson() const {
    Json document = Json::object();
    for (const VolumeField& field : kVolumeFields)
        if (const std::optional<float>& volume = this->*field.member) document[field.key] = *volume;
    if (!keys.rebound().empty()) document["keys"] = keys.rebound();
    if (!pad.rebound().empty()) document["pad"] = pad.rebound();
    // Unlike "view", this section is written whole as soon as one value differs: changing the
    // mouse alone also stores the stick, the touch and the inversion as they are now, and fixes
    // them against later changes of the defaults.
    if (look != LookSettings()) {
        Json& lookDocument = document["look"];
        for (const SensitivityField& field : kSensitivityFields) lookDocument[field.key] = look.*field.member;
        lookDocument["inverted"] = look.inverted;
    }
    // The helpers return an empty object when nothing was chosen, and the test drops it, so no
    // bare "view": {} reaches the file.
    if (Json view = ViewJson(*this); !view.empty()) document["view"] = std::move(view);
    if (Json touchSection = TouchJson(*this); !touchSection.empty()) document["touch"] = std::move(touchSection);
    if (Json modes = PressJson(press); !modes.empty()) document["press"] = std::move(modes);
    return document;
}

std::optional<PlayerSettings> PlayerSettings::FromJson(const Json& document, std::string& error) {
    if (!document.is_object()) {
        error = fmt::format("/: expected an object of settings, got {}", document.type_name());
        return std::nullopt;
    }
    // Default settings are the starting point, as the readers write only the keys they find.
    PlayerSettings settings;
    // Each reader fills its own members and the chain stops at the first failure, so the order
    // matters only for which error is reported.
    if (!ReadVolumes(document, settings, error) || !ReadKeys(document, "keys", settings.keys, error) ||
        !ReadKeys(document, "pad", settings.pad, error) ||
        !ReadLook(document, settings.look, error) || !ReadView(document, settings, error) ||
        !ReadTouch(document, settings, error) || !ReadPress(document, settings.press, error))
        return std::nullopt;
    return settings;
}

}  // namespace hb
