/*
 * Loads avatars from JSON, through a loader registered under the type name "Avatar" during static
 * initialisation. It walks the "bones" map, resolves each key to a slot of the fixed bone array
 * and fills that slot in place. Slots without a key keep an empty object name.
 */
#include "engine/animation/Avatar.h"

#include "engine/animation/AnimationAssetReader.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/TypeBuilder.h"

#include <fmt/format.h>

namespace hb {

HB_REGISTER(Avatar);

namespace {

void ReadBone(AnimationAssetReader& reader, const Json& value, Avatar::Bone& bone) {
    // The short form, a plain string, leaves the rest rotation at its identity default.
    if (value.is_string()) {
        bone.objectName = value.get<std::string>();
    } else {
        reader.ExpectObject(value, {"object", "rest"}, "a bone");
        bone.objectName = reader.Required<std::string>(value, "object");
        reader.Optional(value, "rest", bone.rest);
    }
    // Checked for both forms, because an empty name is how an avatar marks a bone as absent.
    if (bone.objectName.empty()) reader.context().Fail("expected an object name");
}

std::shared_ptr<Asset> LoadAvatar(const Json& document, ReadContext& context, AssetDatabase&) {
    AnimationAssetReader reader(context);
    reader.ExpectObject(document, {"type", "bones"}, "an avatar");
    auto avatar = std::make_shared<Avatar>();
    const Json& bones = reader.Require(document, "bones");
    ReadContext::Scope scope(context, "bones");
    reader.ExpectMap(bones, "a bone map");
    for (const auto& [name, value] : bones.items()) {
        ReadContext::Scope boneScope(context, name);
        std::optional<HumanBodyBones> bone = HumanBoneFromName(name);
        // Fail must not return here, since the optional is dereferenced below.
        if (!bone) context.Fail(fmt::format("unknown bone \"{}\"", name));
        ReadBone(reader, value, avatar->bones[static_cast<size_t>(*bone)]);
    }
    return avatar;
}

[[maybe_unused]] const bool avatarLoaderRegistered = [] {
    AssetDatabase::RegisterJsonLoader("Avatar", LoadAvatar);
    return true;
}();

}  // namespace

}  // namespace hb
