/*
 * Runs the calls bound in an event list, and reads, writes and copies those calls as data. Reading
 * resolves component and operation names at once and checks the argument against the operation,
 * but defers target paths until the objects exist. Invoke looks up the holder again on each raise,
 * runs the calls in order and then the listeners. The listeners are no part of the data: the codec
 * neither reads, writes nor copies them.
 */
#include "engine/events/EventList.h"

#include "engine/events/EventListCodec.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace hb {

namespace {

// Gives the pointer an operation is invoked on: the object itself for GameObject's type, otherwise
// its component, or null if it has none. Loading and Invoke both use it, so a target is judged by
// the same rule at both times.
void* HolderFor(GameObject& target, const TypeInfo& type) {
    if (type.IsA(GameObject::StaticType())) return Holder<GameObject>::To(&target);
    Component* component = target.GetComponent(type);
    return component ? Holder<Component>::To(component) : nullptr;
}

// An absent argument arrives as null. Only an operation without an argument accepts that here; for
// other kinds the null goes to the codec of that kind.
void ReadArgument(const Json& value, const OperationInfo& operation, EventList::Call& call, ReadContext& context) {
    switch (operation.argument) {
        case ArgumentKind::None:
            if (!value.is_null()) context.Fail(fmt::format("operation \"{}\" takes no argument", operation.name));
            return;
        case ArgumentKind::Bool: {
            bool flag = false;
            Codec<bool>::Read(value, flag, context);
            call.argument.value = flag;
            return;
        }
        case ArgumentKind::Int: {
            int number = 0;
            Codec<int>::Read(value, number, context);
            call.argument.value = number;
            return;
        }
        case ArgumentKind::Float: {
            float number = 0.0f;
            Codec<float>::Read(value, number, context);
            call.argument.value = number;
            return;
        }
        case ArgumentKind::String: {
            std::string text;
            Codec<std::string>::Read(value, text, context);
            call.argument.value = text;
            return;
        }
        case ArgumentKind::Object:
            // The reference is placed in the call first and then read in place, so an address kept
            // for later resolving points into the call and not at a local.
            call.argument.value = Ref<GameObject>();
            Codec<Ref<GameObject>>::Read(value, std::get<Ref<GameObject>>(call.argument.value), context);
            return;
    }
}

// Converts the raised number to the operation's kind: 2.5 becomes 3 for an int, as lround rounds
// halves away from zero, and anything but 0 is true for a flag. ReadPassValue admits only Float,
// Int and Bool, so for calls read from data the default case means Float.
OperationArgument PassedValue(ArgumentKind kind, float value) {
    switch (kind) {
        case ArgumentKind::Bool: return {value != 0.0f};
        case ArgumentKind::Int: return {static_cast<int>(std::lround(value))};
        default: return {value};
    }
}

// Needs call.operation to be set already, since its argument kind decides whether a value can be
// passed. An explicit false returns early, and the caller then reads the fixed argument as usual.
void ReadPassValue(const Json& description, EventList::Call& call, ReadContext& context) {
    ReadContext::Scope scope(context, "passValue");
    Codec<bool>::Read(description["passValue"], call.passValue, context);
    if (!call.passValue) return;
    ArgumentKind kind = call.operation->argument;
    if (kind != ArgumentKind::Float && kind != ArgumentKind::Int && kind != ArgumentKind::Bool)
        context.Fail(fmt::format("operation \"{}\" takes no number or flag to pass a value to", call.operation->name));
    if (description.contains("argument")) context.Fail("a call that passes the value takes no \"argument\"");
}

Json WriteArgument(const OperationArgument& argument) {
    return std::visit(
        [](const auto& value) -> Json {
            using V = std::decay_t<decltype(value)>;
            // No argument becomes null and an object reference goes through its codec; the
            // remaining kinds convert to JSON directly.
            if constexpr (std::is_same_v<V, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<V, Ref<GameObject>>) return Codec<Ref<GameObject>>::Write(value);
            else return value;
        },
        argument.value);
}

}  // namespace

// Calls that pass the value receive zero here: 0 for a number, false for a flag.
void EventList::Invoke() const { Invoke(0.0f); }

void EventList::Invoke(float value) const {
    for (const Call& call : calls) {
        GameObject* target = call.target.get();
        void* holder = target ? HolderFor(*target, *call.component) : nullptr;
        // Either the object is gone or it no longer has the component. The call is logged and
        // skipped, and the ones after it still run.
        if (!holder) {
            Log::Error("Event list target for {}.{} no longer exists", call.component->name, call.operation->name);
            continue;
        }
        if (call.passValue) call.operation->invoke(holder, PassedValue(call.operation->argument, value));
        else call.operation->invoke(holder, call.argument);
    }
    // Iterates over a copy, so a listener may change the list while it runs. Such a change takes
    // effect on the next raise; a listener removed meanwhile is still called in this one.
    for (const auto& listener : std::vector(listeners_)) listener();
}

void Codec<EventList>::Read(const Json& value, EventList& out, ReadContext& context) {
    if (!value.is_array()) codec_detail::Expected(context, "an array of calls", value);
    out.calls.clear();
    // Sized once, up front: the resolvers deferred below keep the address of each call's target,
    // so `calls` must not reallocate, nor the list move, before the references are resolved.
    out.calls.resize(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        ReadContext::Scope element(context, i);
        const Json& description = value[i];
        EventList::Call& call = out.calls[i];
        if (!description.is_object()) codec_detail::Expected(context, "a call object", description);
        for (const auto& [key, member] : description.items())
            if (key != "target" && key != "component" && key != "operation" && key != "argument" && key != "passValue") {
                ReadContext::Scope scope(context, key);
                context.Fail(fmt::format("unknown field \"{}\" of a call", key));
            }
        for (const char* required : {"target", "component", "operation"})
            if (!description.contains(required)) context.Fail(fmt::format("a call needs \"{}\"", required));
        {
            ReadContext::Scope scope(context, "component");
            std::string typeName;
            Codec<std::string>::Read(description["component"], typeName, context);
            call.component = TypeRegistry::Find(typeName);
            // GameObject's own type is accepted besides components, so a call can name an
            // operation of the object itself.
            if (!call.component || (call.component->kind != TypeInfo::Kind::Component &&
                                    call.component != &GameObject::StaticType()))
                context.Fail(fmt::format("unknown component \"{}\"", typeName));
        }
        {
            ReadContext::Scope scope(context, "operation");
            std::string operationName;
            Codec<std::string>::Read(description["operation"], operationName, context);
            call.operation = call.component->FindOperation(operationName);
            if (!call.operation)
                context.Fail(fmt::format("unknown operation \"{}\" of {}", operationName, call.component->name));
        }
        if (description.contains("passValue")) ReadPassValue(description, call, context);
        // Also reached when "passValue" is present but false. A call that passes the value keeps
        // its argument empty.
        if (!call.passValue) {
            ReadContext::Scope scope(context, "argument");
            ReadArgument(description.contains("argument") ? description["argument"] : Json(), *call.operation, call, context);
        }
        // Remains open through DeferReference, so the context points at "target" while the
        // reference is being recorded.
        ReadContext::Scope scope(context, "target");
        if (!description["target"].is_string()) codec_detail::Expected(context, "an object path", description["target"]);
        const TypeInfo* component = call.component;
        Ref<GameObject>* slot = &call.target;
        // Runs after this method has returned, so it captures the two pointers by value and no
        // locals by reference. Whether the target has the component can be checked only then, when
        // the object is known.
        context.DeferReference(description["target"].get<std::string>(), [slot, component](GameObject& target) -> std::string {
            if (!HolderFor(target, *component))
                return fmt::format("object \"{}\" has no {}", target.PathInScene(), component->name);
            slot->Reset(&target);
            return {};
        });
    }
}

Json Codec<EventList>::Write(const EventList& value) {
    Json calls = Json::array();
    for (const EventList::Call& call : value.calls) {
        Json description;
        description["target"] = Codec<Ref<GameObject>>::Write(call.target);
        description["component"] = call.component->name;
        description["operation"] = call.operation->name;
        // Writes "passValue" or "argument", never both, because Read refuses the pair. An
        // operation without an argument gets neither.
        if (call.passValue) description["passValue"] = true;
        else if (call.operation->argument != ArgumentKind::None) description["argument"] = WriteArgument(call.argument);
        calls.push_back(std::move(description));
    }
    return calls;
}

// Component and operation pointers are shared with the source. The copied references still name
// the source's objects, so the target and any object argument are each replaced by what the
// context maps them to.
void Codec<EventList>::Copy(const EventList& source, EventList& destination, CopyContext& context) {
    destination.calls = source.calls;
    for (EventList::Call& call : destination.calls) {
        call.target.Reset(context.Remap(call.target.get()));
        if (auto* object = std::get_if<Ref<GameObject>>(&call.argument.value)) object->Reset(context.Remap(object->get()));
    }
}

}  // namespace hb
