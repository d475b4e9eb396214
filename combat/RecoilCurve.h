#pragma once

#include "engine/data/Codec.h"

#include <vector>

namespace hb {

// A curve of one value over time, as a weapon's recoil uses it: keys [[time, value], ...] in
// time order, interpolated linearly between keys and held flat before the first and after the
// last. An empty curve reads 0.
struct RecoilCurve {
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    std::vector<Key> keys;

    float Evaluate(float time) const;
};

template <>
struct Codec<RecoilCurve> : PlainCopy<RecoilCurve> {
    static void Read(const Json& value, RecoilCurve& out, ReadContext& context);
    static Json Write(const RecoilCurve& value);
};

}  // namespace hb
