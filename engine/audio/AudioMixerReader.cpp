/*
 * Turns a mixer's JSON into checked layouts and builds the AudioMixer from them, and resolves
 * "file#name" references to a mixer and one of its parts. Groups are read first, because exposed
 * parameters and snapshots are checked against their names. Each nested step opens a
 * ReadContext::Scope, so an error points at the element being read. Code after a failed check goes
 * on as if the check had passed, so it relies on Fail and Expected not returning.
 */
#include "engine/audio/AudioMixerReader.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/ReadContext.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace hb {

namespace {

// The flag exists to run the lambda during static initialization, which ties the document type
// "AudioMixer" to this reader.
[[maybe_unused]] const bool mixerLoaderRegistered = [] {
    AssetDatabase::RegisterJsonLoader("AudioMixer", [](const Json& document, ReadContext& context, AssetDatabase&) {
        return std::static_pointer_cast<Asset>(AudioMixerReader::Read(document, context));
    });
    return true;
}();

// The top-level keys a mixer file may have. "type" is not read below but must be listed, or Read
// would reject it as unknown; a new field has to be added here as well.
constexpr std::array<std::string_view, 5> kMixerKeys{"type", "updateMode", "groups", "exposedParameters",
                                                     "snapshots"};

bool HasGroup(const std::vector<AudioMixer::GroupLayout>& groups, const std::string& name) {
    return std::any_of(groups.begin(), groups.end(), [&](const auto& group) { return group.name == name; });
}

// A key that is present must hold a non-empty string even when it is optional, so an empty result
// means the key was absent. ReadGroups relies on this to tell a group without a parent. A missing
// required key fails before the scope opens, so the error points at the enclosing object.
std::string ReadString(const Json& object, const char* key, ReadContext& context, bool required) {
    if (!object.contains(key)) {
        if (required) context.Fail(fmt::format("missing \"{}\"", key));
        return {};
    }
    ReadContext::Scope scope(context, key);
    std::string value;
    Codec<std::string>::Read(object[key], value, context);
    if (value.empty()) context.Fail("expected a non-empty string");
    return value;
}

void RequireObject(const Json& value, ReadContext& context) {
    if (!value.is_object()) codec_detail::Expected(context, "an object", value);
}

}  // namespace

// Rejects unknown keys before reading anything, so a misspelt optional field is an error instead
// of being ignored. Without "updateMode" the mode stays Normal.
std::shared_ptr<AudioMixer> AudioMixerReader::Read(const Json& document, ReadContext& context) {
    for (const auto& [key, value] : document.items()) {
        if (std::find(kMixerKeys.begin(), kMixerKeys.end(), key) == kMixerKeys.end()) {
            ReadContext::Scope scope(context, key);
            context.Fail(fmt::format("unknown field \"{}\" of AudioMixer", key));
        }
    }
    AudioMixerUpdateMode mode = AudioMixerUpdateMode::Normal;
    if (document.contains("updateMode")) {
        ReadContext::Scope scope(context, "updateMode");
        Codec<AudioMixerUpdateMode>::Read(document["updateMode"], mode, context);
    }
    std::vector<AudioMixer::GroupLayout> groups = ReadGroups(document, context);
    std::map<std::string, std::string> exposed = ReadExposed(document, groups, context);
    std::vector<AudioMixer::SnapshotLayout> snapshots = ReadSnapshots(document, groups, context);
    return std::make_shared<AudioMixer>(mode, groups, exposed, snapshots);
}

// Each group is checked against those already accepted and added only afterwards, so a group can
// name neither itself nor a later one as parent. That rules out cycles, which the walk up the
// parents in AudioMixerGroup::gain needs in order to end. With Master then Music, Music finds
// Master in the list; in the opposite order Music fails at index 0 for having a parent.
std::vector<AudioMixer::GroupLayout> AudioMixerReader::ReadGroups(const Json& document, ReadContext& context) {
    if (!document.contains("groups")) context.Fail("missing \"groups\"");
    ReadContext::Scope scope(context, "groups");
    const Json& list = document["groups"];
    if (!list.is_array() || list.empty()) codec_detail::Expected(context, "a non-empty array of groups", list);
    std::vector<AudioMixer::GroupLayout> groups;
    for (size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope element(context, i);
        RequireObject(list[i], context);
        AudioMixer::GroupLayout group{ReadString(list[i], "name", context, true),
                                    ReadString(list[i], "parent", context, false)};
        // References, parents and snapshot volumes find a group by name alone, so names must be
        // unique.
        if (HasGroup(groups, group.name)) context.Fail(fmt::format("a second group named \"{}\"", group.name));
        if (i == 0 && !group.parent.empty()) context.Fail("the first group is the root and has no parent");
        if (i > 0 && group.parent.empty()) context.Fail("every group but the first names its parent");
        if (i > 0 && !HasGroup(groups, group.parent))
            context.Fail(fmt::format("parent \"{}\" is not a group listed before this one", group.parent));
        groups.push_back(std::move(group));
    }
    return groups;
}

// Maps each parameter name to a group name; without the field the map is empty. Several parameters
// may name the same group.
std::map<std::string, std::string> AudioMixerReader::ReadExposed(const Json& document,
                                                                 const std::vector<AudioMixer::GroupLayout>& groups,
                                                                 ReadContext& context) {
    std::map<std::string, std::string> exposed;
    if (!document.contains("exposedParameters")) return exposed;
    ReadContext::Scope scope(context, "exposedParameters");
    const Json& object = document["exposedParameters"];
    RequireObject(object, context);
    for (const auto& [parameter, group] : object.items()) {
        ReadContext::Scope entry(context, parameter);
        // Indexing creates the entry and the codec fills it in place; the next line then checks
        // the stored name.
        Codec<std::string>::Read(group, exposed[parameter], context);
        if (!HasGroup(groups, exposed[parameter])) context.Fail(fmt::format("no group named \"{}\"", exposed[parameter]));
    }
    return exposed;
}

// Both the list and each snapshot's "volumes" are optional. Only the groups a snapshot names get
// an entry in its map, so the AudioMixer constructor has to supply the value for the rest. Volumes
// are passed on as written, without clamping.
std::vector<AudioMixer::SnapshotLayout> AudioMixerReader::ReadSnapshots(const Json& document,
                                                                      const std::vector<AudioMixer::GroupLayout>& groups,
                                                                      ReadContext& context) {
    std::vector<AudioMixer::SnapshotLayout> snapshots;
    if (!document.contains("snapshots")) return snapshots;
    ReadContext::Scope scope(context, "snapshots");
    const Json& list = document["snapshots"];
    if (!list.is_array()) codec_detail::Expected(context, "an array of snapshots", list);
    for (size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope element(context, i);
        RequireObject(list[i], context);
        AudioMixer::SnapshotLayout snapshot{ReadString(list[i], "name", context, true), {}};
        // Compares with the snapshots read so far, so the error points at the later of two equal
        // names.
        for (const auto& other : snapshots)
            if (other.name == snapshot.name) context.Fail(fmt::format("a second snapshot named \"{}\"", snapshot.name));
        if (list[i].contains("volumes")) {
            ReadContext::Scope volumes(context, "volumes");
            RequireObject(list[i]["volumes"], context);
            for (const auto& [group, volume] : list[i]["volumes"].items()) {
                ReadContext::Scope entry(context, group);
                if (!HasGroup(groups, group)) context.Fail(fmt::format("no group named \"{}\"", group));
                Codec<float>::Read(volume, snapshot.volumes[group], context);
            }
        }
        snapshots.push_back(std::move(snapshot));
    }
    return snapshots;
}

// Splits a reference, loads its mixer and hands the name back through `part`, leaving ReadPart to
// look it up. The result is not null, which ReadPart depends on when it dereferences it.
std::shared_ptr<AudioMixer> AudioMixerReader::ReadMixerOfPart(const Json& value, ReadContext& context,
                                                              const char* kind, std::string& part) {
    std::string text;
    Codec<std::string>::Read(value, text, context);
    // Splits at the last '#', so a file path may contain one but a part name may not. In
    // "audio/GameMixer.json#SFX" the '#' is at 20: the first 20 characters are the file and "SFX"
    // starts at 21.
    size_t hash = text.rfind('#');
    // Refuses a text with no '#', with nothing before it, or with nothing after it.
    if (hash == std::string::npos || hash == 0 || hash + 1 == text.size())
        context.Fail(fmt::format("expected \"<mixer file>#<{} name>\", got \"{}\"", kind, text));
    if (!context.Assets()) context.Fail("assets cannot be referred to here");
    std::string file = text.substr(0, hash);
    part = text.substr(hash + 1);
    // The cast gives null when the file holds another kind of asset, which the next check reports.
    auto mixer = std::dynamic_pointer_cast<AudioMixer>(context.Assets()->LoadFor(file, context));
    if (!mixer) context.Fail(fmt::format("\"{}\" is not an AudioMixer asset", file));
    return mixer;
}

}  // namespace hb
