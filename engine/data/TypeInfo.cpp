/*
 * Looks up described members along a type's base chain, applies them to holders, and owns the
 * registry of types by name. Lookups walk from the derived type up, while whole-object work goes
 * through AllFields, base first. TypeInfo objects are compared and referred to by address, so they
 * must stay where they are once registered.
 */
#include "engine/data/TypeInfo.h"

#include "engine/data/ReadContext.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>

namespace hb {

namespace {
// Built on first use, so types can register during static initialisation in any order. The
// unique_ptr keeps each TypeInfo's address fixed as the map grows.
std::map<std::string, std::unique_ptr<TypeInfo>>& Types() {
    static std::map<std::string, std::unique_ptr<TypeInfo>> types;
    return types;
}
}  // namespace

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type; type = type->base)
        if (type == &other) return true;
    return false;
}

// The pointers lead into the `fields` vectors, so adding a field later would invalidate them.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> all = base ? base->AllFields() : std::vector<const FieldInfo*>{};
    for (const FieldInfo& field : fields) all.push_back(&field);
    return all;
}

// The nearest type wins: a derived field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const TypeInfo* type = this; type; type = type->base)
        for (const FieldInfo& field : type->fields)
            if (field.name == fieldName) return &field;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(const std::string& operationName) const {
    for (const TypeInfo* type = this; type; type = type->base)
        for (const OperationInfo& operation : type->operations)
            if (operation.name == operationName) return &operation;
    return nullptr;
}

// Members whose keys are absent from the object keep their present values.
void TypeInfo::ReadFields(void* holder, const nlohmann::json& object, ReadContext& context) const {
    if (!object.is_object()) context.Fail(fmt::format("expected an object, got {}", object.type_name()));
    for (const auto& [key, value] : object.items()) {
        const FieldInfo* field = FindField(key);
        ReadContext::Scope scope(context, key);
        // Fail must not return here, since `field` is dereferenced on the next line.
        if (!field) context.Fail(fmt::format("unknown field \"{}\" of {}", key, name));
        field->read(holder, value, context);
    }
}

void TypeInfo::WriteFields(const void* holder, nlohmann::json& out) const {
    for (const FieldInfo* field : AllFields()) field->write(holder, out);
}

void TypeInfo::CopyFields(const void* source, void* destination, CopyContext& context) const {
    for (const FieldInfo* field : AllFields()) field->copy(source, destination, context);
}

const TypeInfo& TypeRegistry::Register(std::unique_ptr<TypeInfo> info) {
    auto& types = Types();
    // If the name is already taken, emplace keeps the earlier entry, and that one is returned.
    auto [it, inserted] = types.emplace(info->name, std::move(info));
    return *it->second;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto& types = Types();
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (auto& [name, info] : Types()) all.push_back(info.get());
    return all;
}

}  // namespace hb
