/*
 * Converts constraint flags to and from JSON. Reading takes an integer, a single name or a list of
 * names, and ORs the list together; writing gives a list of names. Both directions share one name
 * table, whose order matters only for writing.
 */
#include "engine/physics/RigidbodyConstraints.h"

#include <array>
#include <string_view>
#include <utility>

namespace hb {

namespace {

using Named = std::pair<std::string_view, RigidbodyConstraints>;
// Groups first, so that writing uses the shortest names.
constexpr std::array kNames{
    Named{"FreezeAll", RigidbodyConstraints::FreezeAll},
    Named{"FreezePosition", RigidbodyConstraints::FreezePosition},
    Named{"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    Named{"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    Named{"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    Named{"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    Named{"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    Named{"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    Named{"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    Named{"None", RigidbodyConstraints::None},
};

RigidbodyConstraints ReadName(const Json& value, ReadContext& context) {
    if (value.is_string())
        for (const auto& [name, flags] : kNames)
            if (name == value.get<std::string>()) return flags;
    // There is no return after this call, so the function relies on Expected not coming back.
    codec_detail::Expected(context, "a constraint name (FreezeRotationX, FreezePosition, ...)", value);
}

}  // namespace

void Codec<RigidbodyConstraints>::Read(const Json& value, RigidbodyConstraints& out, ReadContext& context) {
    if (value.is_number_integer()) {
        int64_t bits = value.get<int64_t>();
        // FreezeAll is 126, bits 1 to 6, so the mask catches bit 0 and everything above bit 6: 6
        // passes as X and Y position, 1 and 128 fail.
        if (bits < 0 || (bits & ~static_cast<int64_t>(RigidbodyConstraints::FreezeAll)) != 0)
            codec_detail::Expected(context, "constraint bits (0 to 126, even)", value);
        out = static_cast<RigidbodyConstraints>(bits);
        return;
    }
    if (value.is_string()) {
        out = ReadName(value, context);
        return;
    }
    if (!value.is_array()) codec_detail::Expected(context, "a list of constraint names", value);
    // An empty list therefore means no constraints, and a repeated name changes nothing.
    out = RigidbodyConstraints::None;
    for (size_t i = 0; i < value.size(); ++i) {
        ReadContext::Scope scope(context, i);
        out = out | ReadName(value[i], context);
    }
}

Json Codec<RigidbodyConstraints>::Write(const RigidbodyConstraints& value) {
    Json names = Json::array();
    RigidbodyConstraints left = value;
    for (const auto& [name, flags] : kNames) {
        // None must be skipped by hand, since HasAll is true of it for any set. Clearing matched
        // bits stops a group's axes from being listed again: 116 gives FreezeRotation, leaving 4,
        // which gives FreezePositionY.
        if (flags == RigidbodyConstraints::None || !HasAll(left, flags)) continue;
        names.push_back(std::string(name));
        left = left & ~flags;
    }
    return names;
}

}  // namespace hb
