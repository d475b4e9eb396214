/*
 * Samples a recoil curve and converts it to and from JSON. Evaluate finds its segment by binary
 * search, so it relies on the time order that Read checks; code that fills keys directly must keep
 * that order too.
 */
#include "combat/RecoilCurve.h"

#include <algorithm>

namespace hb {

float RecoilCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave only times between the first and last key, so both after and the key
    // before it exist.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    const Key& b = *after;
    const Key& a = *(after - 1);
    float span = b.time - a.time;
    // Keys (0, 0) and (0.2, 1) read at 0.05 give 0 + 1 * 0.05 / 0.2 = 0.25.
    return span <= 0.0f ? b.value : a.value + (b.value - a.value) * (time - a.time) / span;
}

void Codec<RecoilCurve>::Read(const Json& value, RecoilCurve& out, ReadContext& context) {
    if (!value.is_array()) codec_detail::Expected(context, "an array of [time, value] keys", value);
    out.keys.clear();
    for (size_t i = 0; i < value.size(); ++i) {
        ReadContext::Scope scope(context, i);
        const Json& key = value[i];
        if (!key.is_array() || key.size() != 2) codec_detail::Expected(context, "a [time, value] key", key);
        RecoilCurve::Key parsed;
        {
            ReadContext::Scope timeScope(context, size_t{0});
            parsed.time = codec_detail::ReadNumber(key[0], context);
        }
        {
            ReadContext::Scope valueScope(context, size_t{1});
            parsed.value = codec_detail::ReadNumber(key[1], context);
        }
        // Equal times are accepted and make a jump: between the curve's ends, the later key's
        // value holds from that time on.
        if (!out.keys.empty() && parsed.time < out.keys.back().time) context.Fail("keys must be in time order");
        out.keys.push_back(parsed);
    }
}

Json Codec<RecoilCurve>::Write(const RecoilCurve& value) {
    Json keys = Json::array();
    for (const RecoilCurve::Key& key : value.keys) keys.push_back(Json::array({key.time, key.value}));
    return keys;
}

}  // namespace hb
