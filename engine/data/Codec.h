/*
 * Turns field values into JSON and back and duplicates them, through one Codec specialisation
 * picked at compile time from the value's type. Read checks the JSON kind, then fills an existing
 * value or fails through the context; Write returns a JSON value; Copy assigns to a destination.
 * Vectors and records hand their parts on to the parts' own codecs or field tables. Object
 * references are read in two stages: the path is queued first and the field is filled later, so
 * the field must stay at its address until then.
 */
#pragma once

#include "engine/data/AssetDatabase.h"
#include "engine/data/CopyContext.h"
#include "engine/data/Holder.h"
#include "engine/data/ReadContext.h"
#include "engine/data/TypeInfo.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace hb {

using Json = nlohmann::json;

// How one kind of value is read from JSON, written back and copied. Specialise it for a new
// field type; described records and enumerations with names are handled below.
template <class V, class Enable = void>
struct Codec;

// Names of an enumeration's values 0..N-1, for reading and writing them by name.
template <class E>
struct EnumNames;

// The position in the list is the value: the first name stands for 0, the next for 1. The
// enumeration must therefore count up from 0 without gaps, and reordering its values means
// reordering the names.
#define HB_ENUM_NAMES(Enum, ...)                                               \
    template <>                                                                \
    struct hb::EnumNames<Enum> {                                               \
        static constexpr std::array<std::string_view,                          \
            std::initializer_list<std::string_view>{__VA_ARGS__}.size()> names \
            {__VA_ARGS__};                                                     \
    }

// True when T has a StaticType, as HB_TYPE and HB_RECORD declare it.
template <class T, class = void>
struct IsDescribed : std::false_type {};
template <class T>
struct IsDescribed<T, std::void_t<decltype(&T::StaticType)>> : std::true_type {};

// EnumNames has no general definition, so this is false for an enumeration without names, and such
// a field does not compile. HB_ENUM_NAMES must come before the first use of the enumeration's
// codec.
template <class T, class = void>
struct HasEnumNames : std::false_type {};
template <class T>
struct HasEnumNames<T, std::void_t<decltype(EnumNames<T>::names)>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

namespace codec_detail {
const char* KindOf(const Json& value);
// Does not return, so code after a failed check can rely on the value having the right kind.
[[noreturn]] void Expected(const ReadContext& context, std::string_view what, const Json& value);
float ReadNumber(const Json& value, ReadContext& context);
double ReadNumberOrInfinity(const Json& value, ReadContext& context);
// A finite number beyond float range would load as infinity; it is refused instead.
float ToFloat(double value, const Json& original, ReadContext& context);
[[noreturn]] void OutOfRange(const ReadContext& context, const Json& value, std::string_view range);
Json WriteNumberOrInfinity(double value);
}  // namespace codec_detail

// For values that hold no reference into the copied hierarchy: assignment is enough and the
// context is not needed.
template <class V>
struct PlainCopy {
    static void Copy(const V& source, V& destination, CopyContext&) { destination = source; }
};

template <>
struct Codec<bool> : PlainCopy<bool> {
    static void Read(const Json& value, bool& out, ReadContext& context) {
        if (!value.is_boolean()) codec_detail::Expected(context, "a boolean", value);
        out = value.get<bool>();
    }
    static Json Write(const bool& value) { return value; }
};

template <class V>
struct Codec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> : PlainCopy<V> {
    static void Read(const Json& value, V& out, ReadContext& context) {
        // True for signed and unsigned JSON integers alike, but not for 3.0, which is stored as a
        // float and refused.
        if (!value.is_number_integer()) codec_detail::Expected(context, "an integer", value);
        if constexpr (std::is_unsigned_v<V>) {
            // Must come before the unsigned read: -1 would become 18446744073709551615 and pass
            // the range test of a 64-bit field.
            if (value.is_number_integer() && !value.is_number_unsigned() && value.get<int64_t>() < 0)
                codec_detail::Expected(context, "a non-negative integer", value);
            uint64_t number = value.get<uint64_t>();
            // For an 8-bit field 255 passes and 300 is refused, where a bare cast would give 44.
            if (number > std::numeric_limits<V>::max()) OutOfRange(value, context);
            out = static_cast<V>(number);
        } else {
            // A number above the int64_t maximum is stored unsigned and would wrap to a negative
            // one in the signed read below, so it is compared as unsigned first.
            if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<V>::max()))
                OutOfRange(value, context);
            int64_t number = value.get<int64_t>();
            if (number < std::numeric_limits<V>::min() || number > std::numeric_limits<V>::max())
                OutOfRange(value, context);
            out = static_cast<V>(number);
        }
    }
    static Json Write(const V& value) { return value; }

private:
    [[noreturn]] static void OutOfRange(const Json& value, ReadContext& context) {
        // The unary plus promotes char to int, so that its bounds are printed as numbers and not
        // as characters.
        codec_detail::OutOfRange(context, value,
                                 fmt::format("{} to {}", +std::numeric_limits<V>::min(), +std::numeric_limits<V>::max()));
    }
};

template <class V>
// JSON has no infinity, so a single number may also be written "Infinity" or "-Infinity"
// (an angular drag that stops all turning, an endless distance).
struct Codec<V, std::enable_if_t<std::is_floating_point_v<V>>> : PlainCopy<V> {
    static void Read(const Json& value, V& out, ReadContext& context) {
        double number = codec_detail::ReadNumberOrInfinity(value, context);
        // Only float needs the check for narrowing: 1e39 fails in a float field but fits a double.
        if constexpr (std::is_same_v<V, float>)
            out = codec_detail::ToFloat(number, value, context);
        else
            out = static_cast<V>(number);
    }
    // Widening a float is exact, so 0.1f may be written as 0.10000000149011612, which reads back
    // as the same float.
    static Json Write(const V& value) { return codec_detail::WriteNumberOrInfinity(static_cast<double>(value)); }
};

template <>
struct Codec<std::string> : PlainCopy<std::string> {
    static void Read(const Json& value, std::string& out, ReadContext& context) {
        if (!value.is_string()) codec_detail::Expected(context, "a string", value);
        out = value.get<std::string>();
    }
    static Json Write(const std::string& value) { return value; }
};

template <int N>
struct VectorCodec {
    template <class V>
    static void ReadInto(const Json& value, V& out, ReadContext& context) {
        // The length must match exactly: [1, 2] for a Vec3 fails instead of leaving z unset.
        if (!value.is_array() || value.size() != N)
            codec_detail::Expected(context, fmt::format("an array of {} numbers", N), value);
        for (int i = 0; i < N; ++i) {
            // The scope covers one element, so that a failure is reported at its index.
            ReadContext::Scope scope(context, static_cast<size_t>(i));
            out[i] = codec_detail::ReadNumber(value[static_cast<size_t>(i)], context);
        }
    }
    template <class V>
    static Json WriteFrom(const V& value) {
        Json array = Json::array();
        for (int i = 0; i < N; ++i) array.push_back(value[i]);
        return array;
    }
};

template <>
struct Codec<Vec2> : PlainCopy<Vec2> {
    static void Read(const Json& value, Vec2& out, ReadContext& context) { VectorCodec<2>::ReadInto(value, out, context); }
    static Json Write(const Vec2& value) { return VectorCodec<2>::WriteFrom(value); }
};
template <>
struct Codec<Vec3> : PlainCopy<Vec3> {
    static void Read(const Json& value, Vec3& out, ReadContext& context) { VectorCodec<3>::ReadInto(value, out, context); }
    static Json Write(const Vec3& value) { return VectorCodec<3>::WriteFrom(value); }
};
template <>
struct Codec<Vec4> : PlainCopy<Vec4> {
    static void Read(const Json& value, Vec4& out, ReadContext& context) { VectorCodec<4>::ReadInto(value, out, context); }
    static Json Write(const Vec4& value) { return VectorCodec<4>::WriteFrom(value); }
};

// Rotations are written as Euler angles in degrees, [x, y, z].
template <>
struct Codec<Quat> : PlainCopy<Quat> {
    static void Read(const Json& value, Quat& out, ReadContext& context) {
        // Read into a local first, so the rotation is untouched if one of the three numbers fails.
        Vec3 euler;
        VectorCodec<3>::ReadInto(value, euler, context);
        out = Rotation::Euler(euler);
    }
    // The angles are worked out from the quaternion and may differ from those once read, though
    // they describe the same rotation.
    static Json Write(const Quat& value) { return VectorCodec<3>::WriteFrom(Rotation::EulerAngles(value)); }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E> && HasEnumNames<E>::value>> : PlainCopy<E> {
    // Takes a name or its index: with the names "Idle" and "Walk", both "Walk" and 1 give the
    // second value. Anything else falls through to the failure at the end, which lists the names.
    static void Read(const Json& value, E& out, ReadContext& context) {
        const auto& names = EnumNames<E>::names;
        if (value.is_string()) {
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == value.get<std::string>()) {
                    out = static_cast<E>(i);
                    return;
                }
        } else if (value.is_number_integer()) {
            int64_t index = value.get<int64_t>();
            // The sign is tested first because the cast to size_t would turn a negative index into
            // a huge one.
            if (index >= 0 && static_cast<size_t>(index) < names.size()) {
                out = static_cast<E>(index);
                return;
            }
        }
        codec_detail::Expected(context, fmt::format("one of {}", fmt::join(names, ", ")), value);
    }
    // The value must be one of the named ones, as it is used directly as an index.
    static Json Write(const E& value) { return std::string(EnumNames<E>::names[static_cast<size_t>(value)]); }
};

template <class V>
struct Codec<std::vector<V>> {
    static void Read(const Json& value, std::vector<V>& out, ReadContext& context) {
        if (!value.is_array()) codec_detail::Expected(context, "an array", value);
        // Clearing first makes every element start fresh, so nothing from the old contents
        // survives in a field the JSON leaves out.
        out.clear();
        // Sized once before any element is read: growing the vector during the loop would move
        // elements whose addresses queued references already hold.
        out.resize(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            ReadContext::Scope scope(context, i);
            Codec<V>::Read(value[i], out[i], context);
        }
    }
    static Json Write(const std::vector<V>& value) {
        Json array = Json::array();
        for (const V& element : value) array.push_back(Codec<V>::Write(element));
        return array;
    }
    static void Copy(const std::vector<V>& source, std::vector<V>& destination, CopyContext& context) {
        destination.resize(source.size());
        // Copied element by element, not by assigning the vector, so that references inside the
        // elements are remapped to the copied hierarchy.
        for (size_t i = 0; i < source.size(); ++i) Codec<V>::Copy(source[i], destination[i], context);
    }
};

// Plain records that describe themselves (a StaticType() and Describe()), written as JSON objects.
template <class V>
struct Codec<V, std::enable_if_t<IsDescribed<V>::value && !std::is_base_of_v<Object, V> &&
                                 !std::is_base_of_v<Asset, V>>> {
    // The field table works on a pointer to the type's root, which for a plain record is the
    // record itself. Scene objects and assets are kept out of this codec because fields refer to
    // them by path or file name instead of containing them.
    static void Read(const Json& value, V& out, ReadContext& context) {
        V::StaticType().ReadFields(Holder<V>::To(&out), value, context);
    }
    static Json Write(const V& value) {
        Json object = Json::object();
        V::StaticType().WriteFields(Holder<V>::To(&value), object);
        return object;
    }
    static void Copy(const V& source, V& destination, CopyContext& context) {
        V::StaticType().CopyFields(Holder<V>::To(&source), Holder<V>::To(&destination), context);
    }
};

// References to scene objects are written as paths from the file's roots ("Player/Model/Hips")
// and resolved once every object of the file exists.
template <class T>
struct Codec<Ref<T>> {
    static void Read(const Json& value, Ref<T>& out, ReadContext& context) {
        // Emptied at once, so the field holds no old target while the new one waits to be
        // resolved; null in the file leaves it empty.
        out.Reset();
        if (value.is_null()) return;
        if (!value.is_string()) codec_detail::Expected(context, "an object path or null", value);
        Ref<T>* slot = &out;
        // Runs once the target object is known. It returns an empty string on success, or else the
        // reason the object does not fit, such as a missing component.
        context.DeferReference(value.get<std::string>(), [slot](GameObject& target) -> std::string {
            T* found = Resolve(target);
            if (!found) return fmt::format("object \"{}\" has no {}", target.PathInScene(), KindName());
            slot->Reset(found);
            return {};
        });
    }
    static Json Write(const Ref<T>& value) {
        T* target = value.get();
        if (!target) return nullptr;
        // The path names only the object; on reading, the type T decides which of its parts is
        // meant.
        return OwnerOf(target)->PathInScene();
    }
    static void Copy(const Ref<T>& source, Ref<T>& destination, CopyContext& context) {
        // The copied objects must be in the context's map before this runs, or the reference would
        // keep pointing at the original.
        destination.Reset(context.Remap(source.get()));
    }

private:
    // The object and its transform are reached directly; any other T is looked up as a component,
    // and null means the object has none.
    static T* Resolve(GameObject& target) {
        if constexpr (std::is_same_v<T, GameObject>)
            return &target;
        else if constexpr (std::is_same_v<T, Transform>)
            return &target.transform();
        else
            return target.template GetComponent<T>();
    }
    static const GameObject* OwnerOf(const T* target) {
        if constexpr (std::is_same_v<T, GameObject>)
            return target;
        else if constexpr (std::is_same_v<T, Transform>)
            return &target->gameObject();
        else
            return &dynamic_cast<const Component*>(target)->gameObject();
    }
    static std::string KindName() {
        // An interface without a StaticType has no name to show, so the message uses general
        // words.
        if constexpr (IsDescribed<T>::value)
            return T::StaticType().name;
        else
            return "component of the expected kind";
    }
};

// Assets are written as their file name under assets/ and shared by every holder.
template <class T>
struct Codec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(const Json& value, std::shared_ptr<T>& out, ReadContext& context) {
        // Cleared first, so null in the file means no asset.
        out.reset();
        if (value.is_null()) return;
        if (!value.is_string()) codec_detail::Expected(context, "an asset file name or null", value);
        // A context may come without an asset database; then null can still be read, but a file
        // name cannot.
        if (!context.Assets()) context.Fail("assets cannot be referred to here");
        std::shared_ptr<Asset> asset = context.Assets()->LoadFor(value.get<std::string>(), context);
        out = std::dynamic_pointer_cast<T>(asset);
        // The file loaded but holds another type of asset, so the message gives both the type
        // found and the type expected.
        if (!out) {
            context.Fail(fmt::format("\"{}\" is a {} asset, expected {}", value.get<std::string>(), asset->Type().name,
                                     T::StaticType().name));
        }
    }
    static Json Write(const std::shared_ptr<T>& value) {
        if (!value) return nullptr;
        return value->assetPath;
    }
    static void Copy(const std::shared_ptr<T>& source, std::shared_ptr<T>& destination, CopyContext&) {
        destination = source;
    }
};

// Defined here and not beside its declaration because the casts need the complete object types. If
// a door is copied with its handle, a reference to the handle leads to the handle's copy, while
// one to a player outside the copy comes back unchanged.
template <class T>
T* CopyContext::Remap(T* source) const {
    if (!source) return nullptr;
    const Object* key;
    if constexpr (std::is_base_of_v<Object, T>)
        key = source;
    else
        key = dynamic_cast<const Object*>(source);
    // A transform is found through its game object: look up the owner's copy, then take that
    // copy's transform.
    if constexpr (std::is_same_v<T, Transform>) {
        Object* copy = Find(&source->gameObject());
        return copy ? &static_cast<GameObject*>(copy)->transform() : source;
    } else {
        Object* copy = Find(key);
        if (!copy) return source;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(copy);
        else
            return dynamic_cast<T*>(copy);
    }
}

}  // namespace hb
