#pragma once

#include "engine/data/Codec.h"
#include "engine/data/ReadContext.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace hb {

// Small checked reads for the animation assets' own JSON structures: every failure names the
// file and the JSON pointer of the offending value.
class AnimationAssetReader {
public:
    explicit AnimationAssetReader(ReadContext& context) : context_(context) {}

    ReadContext& context() { return context_; }

    // Fails unless `value` is an object whose keys are all among `allowed`.
    void ExpectObject(const Json& value, std::initializer_list<std::string_view> allowed, std::string_view what);
    // Fails unless `value` is an object, whatever its keys.
    void ExpectMap(const Json& value, std::string_view what);
    void ExpectArray(const Json& value, std::string_view what);
    const Json& Require(const Json& object, const std::string& key);

    // Reads `key` of `object` with its codec, or keeps `out` when the key is absent.
    template <class T>
    void Optional(const Json& object, const std::string& key, T& out) {
        auto found = object.find(key);
        if (found == object.end()) return;
        ReadContext::Scope scope(context_, key);
        Codec<T>::Read(*found, out, context_);
    }
    template <class T>
    T Required(const Json& object, const std::string& key) {
        T out{};
        const Json& value = Require(object, key);
        ReadContext::Scope scope(context_, key);
        Codec<T>::Read(value, out, context_);
        return out;
    }

private:
    ReadContext& context_;
};

}  // namespace hb
