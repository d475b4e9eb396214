/*
 * Checks the shape of JSON values before they are decoded and reports a mismatch through the
 * shared ReadContext, whose open scopes tell where in the document the reader stands.
 */
#include "engine/animation/AnimationAssetReader.h"

#include <fmt/format.h>

namespace hb {

void AnimationAssetReader::ExpectObject(const Json& value, std::initializer_list<std::string_view> allowed,
                                        std::string_view what) {
    if (!value.is_object()) codec_detail::Expected(context_, fmt::format("{} object", what), value);
    for (const auto& [key, member] : value.items()) {
        bool known = false;
        for (std::string_view name : allowed) known = known || name == key;
        if (known) continue;
        // Opened for the offending key, so that the reported location is the key itself and not
        // just the object around it.
        ReadContext::Scope scope(context_, key);
        context_.Fail(fmt::format("unknown field \"{}\" of {}", key, what));
    }
}

void AnimationAssetReader::ExpectMap(const Json& value, std::string_view what) {
    if (!value.is_object()) codec_detail::Expected(context_, what, value);
}

void AnimationAssetReader::ExpectArray(const Json& value, std::string_view what) {
    if (!value.is_array()) codec_detail::Expected(context_, fmt::format("an array of {}", what), value);
}

const Json& AnimationAssetReader::Require(const Json& object, const std::string& key) {
    auto found = object.find(key);
    // Fail must not return: the line below would otherwise dereference the end iterator.
    if (found == object.end()) context_.Fail(fmt::format("expected a \"{}\"", key));
    return *found;
}

}  // namespace hb
