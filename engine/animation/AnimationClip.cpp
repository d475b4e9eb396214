/*
 * Loads animation clips from JSON and samples their curves at a given time. LoadClip reads the
 * length first, because the key and event times that follow are checked against it, then fills
 * bones, transforms, properties, root motion and events. ReadKeys guarantees sorted times, which
 * Locate needs for its binary search, and the Sample and Root functions blend the two keys Locate
 * picks. Scopes opened on the way down let an error name the exact JSON value.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/AnimationAssetReader.h"
#include "engine/animation/NameHash.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/TypeBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <type_traits>

namespace hb {

HB_REGISTER(AnimationClip);

namespace {

// Index of the last key at or before `time`, with the fraction towards the next one.
template <class Key>
std::pair<size_t, float> Locate(const std::vector<Key>& keys, float time) {
    // Finds the first key later than `time`. With keys at 0, 1 and 3 and time 1.5 that is the key
    // at 3, so the index is 1 and the fraction 0.5 / 2 = 0.25.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Key& key) { return t < key.time; });
    // Before the first key the first value holds. An empty list also ends here with index 0, so
    // callers must test for empty before using the index.
    if (after == keys.begin()) return {0, 0.0f};
    size_t index = static_cast<size_t>(after - keys.begin()) - 1;
    // At or after the last key there is no next one; fraction 0 tells callers not to read index +
    // 1.
    if (index + 1 >= keys.size()) return {index, 0.0f};
    float span = keys[index + 1].time - keys[index].time;
    return {index, span > 0.0f ? (time - keys[index].time) / span : 0.0f};
}

// A curve of keys [time, value], sorted by time within 0..length.
template <class Key, class Value, class Assign>
std::vector<Key> ReadKeys(AnimationAssetReader& reader, const Json& keys, float length, Assign assign) {
    ReadContext& context = reader.context();
    reader.ExpectArray(keys, "keys [time, value]");
    std::vector<Key> out;
    for (size_t i = 0; i < keys.size(); ++i) {
        ReadContext::Scope scope(context, i);
        const Json& key = keys[i];
        if (!key.is_array() || key.size() != 2) codec_detail::Expected(context, "a key [time, value]", key);
        Key parsed;
        {
            // This scope closes before the value's scope opens, so an error in the fourth key
            // points to 3/0 for its time and 3/1 for its value.
            ReadContext::Scope timeScope(context, size_t{0});
            Codec<float>::Read(key[0], parsed.time, context);
            // Both ends are allowed: a key may sit at 0 or exactly at the clip's length.
            if (parsed.time < 0.0f || parsed.time > length)
                context.Fail(fmt::format("key time {} is outside the clip (0 to {})", parsed.time, length));
            // Equal times pass. Locate then takes the last of the equal keys at that time, which
            // makes the curve jump there.
            if (!out.empty() && parsed.time < out.back().time) context.Fail("keys must be in time order");
        }
        ReadContext::Scope valueScope(context, size_t{1});
        Value value{};
        Codec<Value>::Read(key[1], value, context);
        // The caller's function stores the value, since key types name their field differently
        // (`value` or `degrees`).
        assign(parsed, value);
        out.push_back(parsed);
    }
    return out;
}

// Stores the argument when its key is present and counts it, so that the caller can detect more
// than one.
template <class T>
void ReadArgumentOf(AnimationAssetReader& reader, const Json& event, const char* key, OperationArgument& argument,
                    int& given) {
    if (!event.contains(key)) return;
    argument.value = reader.Required<T>(event, key);
    ++given;
}

void ReadArgument(AnimationAssetReader& reader, const Json& event, OperationArgument& argument) {
    int given = 0;
    ReadArgumentOf<bool>(reader, event, "bool", argument, given);
    ReadArgumentOf<int>(reader, event, "int", argument, given);
    ReadArgumentOf<float>(reader, event, "float", argument, given);
    ReadArgumentOf<std::string>(reader, event, "string", argument, given);
    // Each read overwrites the one before, so an event with both "int" and "float" must be refused
    // here. With none given, the argument keeps its default state.
    if (given > 1) reader.context().Fail("an event takes at most one argument");
}

// Appends the events in file order. Unlike curve keys, their times are not required to ascend, so
// code using the list can't assume that they do.
void ReadEvents(AnimationAssetReader& reader, const Json& events, AnimationClip& clip) {
    ReadContext& context = reader.context();
    reader.ExpectArray(events, "events");
    for (size_t i = 0; i < events.size(); ++i) {
        ReadContext::Scope scope(context, i);
        const Json& event = events[i];
        reader.ExpectObject(event, {"time", "function", "bool", "int", "float", "string"}, "an event");
        AnimationClip::Event parsed;
        parsed.time = reader.Required<float>(event, "time");
        if (parsed.time < 0.0f || parsed.time > clip.length) {
            // Opened just for the failure, so that the error points to the event's time and not to
            // the whole event.
            ReadContext::Scope timeScope(context, "time");
            context.Fail(fmt::format("event time {} is outside the clip (0 to {})", parsed.time, clip.length));
        }
        parsed.function = reader.Required<std::string>(event, "function");
        ReadArgument(reader, event, parsed.argument);
        clip.events.push_back(std::move(parsed));
    }
}

// Position and rotation are independent and optional; a part left out keeps an empty curve, which
// samples as zero. Rotation keys hold one angle in degrees, not a quaternion.
void ReadRoot(AnimationAssetReader& reader, const Json& root, AnimationClip& clip) {
    ReadContext& context = reader.context();
    reader.ExpectObject(root, {"position", "rotation"}, "a root motion");
    if (auto position = root.find("position"); position != root.end()) {
        ReadContext::Scope scope(context, "position");
        clip.rootPosition = ReadKeys<AnimationClip::PositionKey, Vec3>(
            reader, *position, clip.length, [](auto& key, const Vec3& value) { key.value = value; });
    }
    if (auto rotation = root.find("rotation"); rotation != root.end()) {
        ReadContext::Scope scope(context, "rotation");
        clip.rootRotation = ReadKeys<AnimationClip::AngleKey, float>(
            reader, *rotation, clip.length, [](auto& key, float value) { key.degrees = value; });
    }
}

void ReadProperties(AnimationAssetReader& reader, const Json& properties, AnimationClip& clip) {
    ReadContext& context = reader.context();
    reader.ExpectMap(properties, "a map of objects' property curves");
    for (const auto& entry : properties.items()) {
        // Named, not bound: clang 14 cannot capture structured bindings in the lambda below.
        const std::string& path = entry.key();
        const Json& curves = entry.value();
        ReadContext::Scope pathScope(context, path);
        reader.ExpectObject(curves, {"position", "scale", "alpha"}, "property curves");
        // Adds one curve per property present, so an object with position and alpha gives two
        // entries with the same path. `tag` is never read: its type alone chooses whether the keys
        // are parsed as vectors or single numbers.
        auto add = [&](const char* name, AnimationClip::Property property, auto tag) {
            auto keys = curves.find(name);
            if (keys == curves.end()) return;
            using Value = decltype(tag);
            ReadContext::Scope scope(context, name);
            AnimationClip::PropertyCurve curve{path, NameHash(path), property, {}};
            curve.keys = ReadKeys<AnimationClip::PositionKey, Value>(reader, *keys, clip.length, [](auto& key, const Value& value) {
                // Alpha shares the vector key type and uses only x: 0.5 is stored as (0.5, 0, 0).
                if constexpr (std::is_same_v<Value, float>) key.value = Vec3(value, 0.0f, 0.0f);
                else key.value = value;
            });
            clip.properties.push_back(std::move(curve));
        };
        add("position", AnimationClip::Property::LocalPosition, Vec3{});
        add("scale", AnimationClip::Property::LocalScale, Vec3{});
        add("alpha", AnimationClip::Property::GroupAlpha, float{});
    }
}

std::shared_ptr<Asset> LoadClip(const Json& document, ReadContext& context, AssetDatabase&) {
    AnimationAssetReader reader(context);
    reader.ExpectObject(document, {"type", "length", "bones", "transforms", "properties", "root", "events"}, "an animation clip");
    auto clip = std::make_shared<AnimationClip>();
    clip->length = reader.Required<float>(document, "length");
    // Zero is refused along with negative lengths, so the range for key and event times is never
    // empty.
    if (clip->length <= 0.0f) {
        ReadContext::Scope scope(context, "length");
        context.Fail("expected a length above 0");
    }
    if (auto bones = document.find("bones"); bones != document.end()) {
        ReadContext::Scope scope(context, "bones");
        reader.ExpectMap(*bones, "a map of bone curves");
        for (const auto& [name, keys] : bones->items()) {
            ReadContext::Scope boneScope(context, name);
            std::optional<HumanBodyBones> bone = HumanBoneFromName(name);
            // The next line dereferences `bone`, so this relies on Fail not returning.
            if (!bone) context.Fail(fmt::format("unknown bone \"{}\"", name));
            // Curves are stored by the bone's enum value. Bones the file leaves out keep an empty
            // list, which samples as the identity rotation.
            clip->bones[static_cast<size_t>(*bone)] = ReadKeys<AnimationClip::RotationKey, Quat>(
                reader, keys, clip->length, [](auto& key, const Quat& value) { key.value = value; });
        }
    }
    if (auto transforms = document.find("transforms"); transforms != document.end()) {
        ReadContext::Scope scope(context, "transforms");
        reader.ExpectMap(*transforms, "a map of object curves");
        for (const auto& [path, keys] : transforms->items()) {
            ReadContext::Scope pathScope(context, path);
            AnimationClip::TransformCurve curve;
            curve.path = path;
            // The hash is stored beside the path, computed once at load.
            curve.pathHash = NameHash(path);
            curve.rotation = ReadKeys<AnimationClip::RotationKey, Quat>(
                reader, keys, clip->length, [](auto& key, const Quat& value) { key.value = value; });
            clip->transforms.push_back(std::move(curve));
        }
    }
    if (auto properties = document.find("properties"); properties != document.end()) {
        ReadContext::Scope scope(context, "properties");
        ReadProperties(reader, *properties, *clip);
    }
    if (auto root = document.find("root"); root != document.end()) {
        ReadContext::Scope scope(context, "root");
        ReadRoot(reader, *root, *clip);
    }
    if (auto events = document.find("events"); events != document.end()) {
        ReadContext::Scope scope(context, "events");
        ReadEvents(reader, *events, *clip);
    }
    return clip;
}

// Runs during static initialisation; the lambda exists to make the registration call an
// initialiser, and its result carries no information.
[[maybe_unused]] const bool clipLoaderRegistered = [] {
    AssetDatabase::RegisterJsonLoader("AnimationClip", LoadClip);
    return true;
}();

}  // namespace

Quat AnimationClip::SampleBone(HumanBodyBones bone, float time) const {
    return SampleRotation(bones[static_cast<size_t>(bone)], time);
}

Quat AnimationClip::SampleRotation(const std::vector<RotationKey>& keys, float time) {
    if (keys.empty()) return kIdentity;
    auto [index, fraction] = Locate(keys, time);
    // Fraction 0 covers times before the first key, on a key and past the last. Returning here
    // also keeps keys[index + 1] within the list, so a single key gives a constant rotation.
    if (fraction <= 0.0f) return keys[index].value;
    return glm::slerp(keys[index].value, keys[index + 1].value, fraction);
}

Vec3 AnimationClip::SampleVector(const std::vector<PositionKey>& keys, float time) {
    if (keys.empty()) return Vec3(0.0f);
    auto [index, fraction] = Locate(keys, time);
    if (fraction <= 0.0f) return keys[index].value;
    // Blends linearly by component: from (0, 0, 0) at 0 to (4, 0, 0) at 2, time 0.5 gives fraction
    // 0.25 and x = 1.
    return glm::mix(keys[index].value, keys[index + 1].value, fraction);
}

Vec3 AnimationClip::RootPositionAt(float time) const { return SampleVector(rootPosition, time); }

float AnimationClip::RootHeadingAt(float time) const {
    if (rootRotation.empty()) return 0.0f;
    auto [index, fraction] = Locate(rootRotation, time);
    if (fraction <= 0.0f) return rootRotation[index].degrees;
    // Angles are blended as plain numbers without wrapping at 360. Halfway from 350 to 370 is 360,
    // a short turn onward, but halfway from 350 to 10 is 180, a long turn back. Curves that cross
    // a full turn must therefore keep counting past 360.
    return Mathf::LerpUnclamped(rootRotation[index].degrees, rootRotation[index + 1].degrees, fraction);
}

}  // namespace hb
