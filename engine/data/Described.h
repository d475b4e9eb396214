#pragma once

#include "engine/data/TypeInfo.h"

// HB_REGISTER expands to a use of MakeTypeInfo: the .cpp that registers a type includes
// engine/data/TypeBuilder.h to describe it anyway.

// Declares a described class inside its body: its base (or void) and its type.
#define HB_TYPE(Class, Base)                                        \
public:                                                             \
    using BaseType = Base;                                          \
    static const ::hb::TypeInfo& StaticType();                      \
    const ::hb::TypeInfo& Type() const override { return StaticType(); }

// The same for plain records, which have no virtual Type().
#define HB_RECORD(Class)                   \
public:                                    \
    using BaseType = void;                 \
    static const ::hb::TypeInfo& StaticType();

// Defines and registers a described class; put it in the class's .cpp file.
#define HB_REGISTER(Class)                                                                          \
    const ::hb::TypeInfo& Class::StaticType() {                                                     \
        static const ::hb::TypeInfo& info = ::hb::TypeRegistry::Register(::hb::MakeTypeInfo<Class>(#Class)); \
        return info;                                                                                \
    }                                                                                               \
    [[maybe_unused]] static const ::hb::TypeInfo& hb_registered_##Class = Class::StaticType()
