/*
 * Holds the non-template half of the codecs: number conversions that allow for infinity, and the
 * failure messages they share. Each reader checks the JSON kind before it converts, and a failed
 * check hands a message to the context and does not return.
 */
#include "engine/data/Codec.h"

#include <cmath>
#include <limits>

namespace hb::codec_detail {

const char* KindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "something else";
    }
}

void Expected(const ReadContext& context, std::string_view what, const Json& value) {
    context.Fail(fmt::format("expected {}, got {}", what, KindOf(value)));
}

void OutOfRange(const ReadContext& context, const Json& value, std::string_view range) {
    context.Fail(fmt::format("{} is out of range for this field ({})", value.dump(), range));
}

float ToFloat(double value, const Json& original, ReadContext& context) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    // Compared as double, before narrowing: 1e39 is refused, while a real infinity skips the test
    // and is kept.
    if (std::isfinite(value) && (value > kLargest || value < -kLargest))
        OutOfRange(context, original, "a float, at most 3.4e38 either way");
    return static_cast<float>(value);
}

float ReadNumber(const Json& value, ReadContext& context) {
    // Vector components come through here, so the string "Infinity" is refused for them.
    if (!value.is_number()) Expected(context, "a number", value);
    return ToFloat(value.get<double>(), value, context);
}

double ReadNumberOrInfinity(const Json& value, ReadContext& context) {
    if (value.is_string()) {
        if (value == "Infinity") return std::numeric_limits<double>::infinity();
        if (value == "-Infinity") return -std::numeric_limits<double>::infinity();
    }
    if (!value.is_number()) Expected(context, "a number", value);
    return value.get<double>();
}

Json WriteNumberOrInfinity(double value) {
    // The JSON library dumps an infinite number as null, so it is written as one of the strings
    // ReadNumberOrInfinity accepts.
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

}  // namespace hb::codec_detail
