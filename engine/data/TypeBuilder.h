/*
 * Turns member pointers into type-erased closures kept in a TypeInfo, so code that holds only a
 * void* can read, write, copy or invoke members. MakeTypeInfo sets the name, kind, base and
 * factory, then runs T::Describe on a builder when T has a fitting one. The closures capture
 * member pointers by value and never the builder, which is gone once MakeTypeInfo returns.
 */
#pragma once

#include "engine/data/Codec.h"
#include "engine/data/Described.h"
#include "engine/data/OperationArgument.h"

#include <string>
#include <type_traits>

namespace hb {

// Describes a type's fields and operations once; loading, copying and writing all use it.
//
//   void Door::Describe(TypeBuilder<Door>& type) {
//       type.Field("openAngle", &Door::openAngle).Operation("Open", &Door::Open);
//   }
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.read = [member](void* holder, const Json& value, ReadContext& context) {
            Codec<M>::Read(value, Holder<T>::From(holder)->*member, context);
        };
        // The closure takes its own copy of the name, because `field` is moved into the list
        // below.
        field.write = [member, fieldName = field.name](const void* holder, Json& out) {
            out[fieldName] = Codec<M>::Write(Holder<T>::From(holder)->*member);
        };
        field.copy = [member](const void* source, void* destination, CopyContext& context) {
            Codec<M>::Copy(Holder<T>::From(source)->*member, Holder<T>::From(destination)->*member, context);
        };
        info_.fields.push_back(std::move(field));
        return *this;
    }

    // A field whose value must pass `check`, which returns "" or what is wrong with the value.
    template <class M, class Check>
    TypeBuilder& Field(std::string name, M T::*member, Check check) {
        // The plain overload appends a complete record, so back() is that record and only its read
        // is replaced. Writing and copying do not run the check.
        Field(std::move(name), member);
        info_.fields.back().read = [member, check](void* holder, const Json& value, ReadContext& context) {
            // Starts from the current value, so whatever the codec leaves unset is kept. The
            // member itself is assigned last, after the check.
            M read = Holder<T>::From(holder)->*member;
            Codec<M>::Read(value, read, context);
            if (std::string problem = check(read); !problem.empty()) context.Fail(problem);
            Holder<T>::From(holder)->*member = std::move(read);
        };
        return *this;
    }

    template <class R>
    TypeBuilder& Operation(std::string name, R (T::*method)()) {
        info_.operations.push_back({std::move(name), ArgumentKind::None,
                                    [method](void* holder, const OperationArgument&) { (Holder<T>::From(holder)->*method)(); }});
        return *this;
    }

    // Const and references are stripped first, so a `const std::string&` parameter gives Arg =
    // std::string and kind String. The unpacked temporary lives until the method returns, and the
    // method's result is dropped.
    template <class R, class A>
    TypeBuilder& Operation(std::string name, R (T::*method)(A)) {
        using Arg = std::remove_cv_t<std::remove_reference_t<A>>;
        info_.operations.push_back(
            {std::move(name), KindOf<Arg>(), [method](void* holder, const OperationArgument& argument) {
                 (Holder<T>::From(holder)->*method)(Unpack<Arg>(argument));
             }});
        return *this;
    }

private:
    template <class Arg>
    static constexpr ArgumentKind KindOf() {
        // bool has to come before the integral test, because std::is_integral_v<bool> is true and
        // a bool operation would otherwise be recorded as Int.
        if constexpr (std::is_same_v<Arg, bool>) return ArgumentKind::Bool;
        else if constexpr (std::is_integral_v<Arg> || std::is_enum_v<Arg>) return ArgumentKind::Int;
        else if constexpr (std::is_floating_point_v<Arg>) return ArgumentKind::Float;
        else if constexpr (std::is_same_v<Arg, std::string>) return ArgumentKind::String;
        else {
            static_assert(std::is_same_v<Arg, GameObject*>, "operation arguments are bool, int, float, string or GameObject*");
            return ArgumentKind::Object;
        }
    }

    // The branches must mirror KindOf: std::get throws if the variant holds another alternative.
    // Enums travel as int and every floating-point type as float, then are cast to the parameter's
    // type.
    template <class Arg>
    static Arg Unpack(const OperationArgument& argument) {
        if constexpr (std::is_same_v<Arg, bool>) return std::get<bool>(argument.value);
        else if constexpr (std::is_integral_v<Arg> || std::is_enum_v<Arg>) return static_cast<Arg>(std::get<int>(argument.value));
        else if constexpr (std::is_floating_point_v<Arg>) return static_cast<Arg>(std::get<float>(argument.value));
        else if constexpr (std::is_same_v<Arg, std::string>) return std::get<std::string>(argument.value);
        else return std::get<Ref<GameObject>>(argument.value).get();
    }

    TypeInfo& info_;
};

// True only if T::Describe accepts a TypeBuilder<T>&. An inherited Describe that takes the base's
// builder does not count, so base fields are not described a second time in the derived type.
template <class T, class = void>
struct HasDescribe : std::false_type {};
template <class T>
struct HasDescribe<T, std::void_t<decltype(T::Describe(std::declval<TypeBuilder<T>&>()))>> : std::true_type {};

template <class T, class = void>
struct HasBaseType : std::false_type {};
template <class T>
struct HasBaseType<T, std::void_t<typename T::BaseType>> : std::true_type {};

template <class T>
std::unique_ptr<TypeInfo> MakeTypeInfo(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    if constexpr (std::is_base_of_v<Component, T>) info->kind = TypeInfo::Kind::Component;
    else if constexpr (std::is_base_of_v<Asset, T>) info->kind = TypeInfo::Kind::Asset;
    else if constexpr (std::is_base_of_v<Object, T>) info->kind = TypeInfo::Kind::SceneObject;
    if constexpr (HasBaseType<T>::value) {
        // A BaseType of void marks a root and leaves base null. Otherwise the base's StaticType()
        // is called here, before T's own fields are described.
        if constexpr (!std::is_same_v<typename T::BaseType, void>) info->base = &T::BaseType::StaticType();
    }
    // A type without a default constructor also gets no factory, so IsAbstract() reports true for
    // it as well.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->create = [] { return Holder<T>::To(new T()); };
    if constexpr (HasDescribe<T>::value) {
        TypeBuilder<T> builder(*info);
        T::Describe(builder);
    }
    return info;
}

}  // namespace hb

