#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hb {

class Object;
class ReadContext;
class CopyContext;
struct OperationArgument;

// One described field: reads it from JSON, writes it back and copies it between two holders.
// Holders are passed as void* pointing at the described class's root (Object, Asset or the struct).
struct FieldInfo {
    std::string name;
    std::function<void(void* holder, const nlohmann::json& value, ReadContext& context)> read;
    std::function<void(const void* holder, nlohmann::json& out)> write;
    std::function<void(const void* source, void* destination, CopyContext& context)> copy;
};

enum class ArgumentKind { None, Bool, Int, Float, String, Object };

// An operation that event lists bound in the scene may call.
struct OperationInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    std::function<void(void* holder, const OperationArgument& argument)> invoke;
};

// What a component, asset or plain record type is: its name, base, fields and operations,
// described once and used by loading, copying and writing.
class TypeInfo {
public:
    enum class Kind { Record, Component, Asset, SceneObject };

    std::string name;
    Kind kind = Kind::Record;
    const TypeInfo* base = nullptr;
    std::function<void*()> create;  // empty for abstract types; returns a new holder
    std::vector<FieldInfo> fields;  // own fields only, in declaration order
    std::vector<OperationInfo> operations;

    bool IsA(const TypeInfo& other) const;
    bool IsAbstract() const { return !create; }
    // Base fields first, then the type's own.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(const std::string& fieldName) const;
    const OperationInfo* FindOperation(const std::string& operationName) const;

    void ReadFields(void* holder, const nlohmann::json& object, ReadContext& context) const;
    void WriteFields(const void* holder, nlohmann::json& out) const;
    void CopyFields(const void* source, void* destination, CopyContext& context) const;
};

// Every registered component and asset type, by name.
class TypeRegistry {
public:
    static const TypeInfo& Register(std::unique_ptr<TypeInfo> info);
    static const TypeInfo* Find(const std::string& name);
    static std::vector<const TypeInfo*> All();
};

}  // namespace hb
