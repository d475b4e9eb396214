/*
 * Builds an AnimatorController from its JSON document, turning parameter and state names into
 * indices and clip names into loaded assets on the way. Parameters are read first, because
 * conditions and blends in the layers look them up in the controller being filled. Within a layer
 * the states are declared by name before their contents are read, so a transition can lead to a
 * state further down the file. ReadContext scopes follow the keys and array indices being read, so
 * that a failure points at the place in the document. The asset database reaches the same code
 * through a loader registered during static initialisation.
 */
#include "engine/animation/AnimatorControllerReader.h"

#include "engine/animation/AnimationAssetReader.h"
#include "engine/animation/Animator.h"
#include "engine/data/AssetDatabase.h"

#include <fmt/format.h>

#include <algorithm>

// The strings stand in the order of the enumerators: ReadCondition indexes `names` with the enum's
// value for its error text, so a new enumerator needs its string at the same position.
HB_ENUM_NAMES(hb::AnimatorControllerParameterType, "Float", "Int", "Bool", "Trigger");
HB_ENUM_NAMES(hb::AnimatorConditionMode, "If", "IfNot", "Greater", "Less", "Equals", "NotEqual");
HB_ENUM_NAMES(hb::AnimatorLayerBlendingMode, "Override", "Additive");

namespace hb {

namespace {

using ParameterType = AnimatorControllerParameterType;

// Reads one controller file; the controller is filled as the file is read, so that later parts
// (conditions, blend trees) can check the names that earlier parts declared.
class ControllerFileReader {
public:
    // The context and the database are held by reference and must outlive this object.
    ControllerFileReader(ReadContext& context, AssetDatabase& assets) : reader_(context), context_(context), assets_(assets) {}

    // Starts a new controller and fills it in dependency order. "parameters" may be absent, which
    // works as long as no condition or blend names one; "layers" must be there and hold at least
    // one entry.
    std::shared_ptr<AnimatorController> Read(const Json& document) {
        reader_.ExpectObject(document, {"type", "parameters", "layers"}, "an animator controller");
        controller_ = std::make_shared<AnimatorController>();
        if (auto parameters = document.find("parameters"); parameters != document.end()) {
            ReadContext::Scope scope(context_, "parameters");
            ReadParameters(*parameters);
        }
        const Json& layers = reader_.Require(document, "layers");
        ReadContext::Scope scope(context_, "layers");
        reader_.ExpectArray(layers, "layers");
        if (layers.empty()) context_.Fail("expected at least one layer");
        for (size_t i = 0; i < layers.size(); ++i) {
            ReadContext::Scope layerScope(context_, i);
            // A layer joins the controller only once it is complete. Until then the helpers can't
            // find it through controller_, which is why they take the layer as an argument.
            controller_->layers.push_back(ReadLayer(layers[i]));
        }
        return controller_;
    }

private:
    void ReadParameters(const Json& parameters) {
        reader_.ExpectArray(parameters, "parameters");
        for (size_t i = 0; i < parameters.size(); ++i) {
            ReadContext::Scope scope(context_, i);
            const Json& value = parameters[i];
            reader_.ExpectObject(value, {"name", "type", "default"}, "a parameter");
            AnimatorControllerParameter parameter;
            parameter.name = reader_.Required<std::string>(value, "name");
            // The same hash that Animator applies to names at run time, so a lookup by name or by
            // id there meets the value stored here.
            parameter.nameHash = Animator::StringToHash(parameter.name);
            parameter.type = reader_.Required<ParameterType>(value, "type");
            // The kind of the JSON value decides how it is read, not the parameter's type: a Bool
            // parameter may say true or 1, and both are stored as 1.0. Without the key the default
            // stays 0.
            if (auto found = value.find("default"); found != value.end()) {
                ReadContext::Scope defaultScope(context_, "default");
                if (found->is_boolean()) parameter.defaultFloat = found->get<bool>() ? 1.0f : 0.0f;
                else Codec<float>::Read(*found, parameter.defaultFloat, context_);
            }
            // Checked before the parameter is added, or it would find itself. The comparison is by
            // hash, so two different names with equal hashes would count as a duplicate too;
            // lookups could not tell them apart.
            if (controller_->FindParameter(parameter.nameHash) >= 0) {
                ReadContext::Scope nameScope(context_, "name");
                context_.Fail(fmt::format("parameter \"{}\" is declared twice", parameter.name));
            }
            controller_->parameters.push_back(std::move(parameter));
        }
    }

    // Reads the layer's own settings, then its states, and last the default state and the
    // any-state transitions, since those two look up state names and need the full list.
    AnimatorControllerLayer ReadLayer(const Json& value) {
        reader_.ExpectObject(value, {"name", "weight", "blending", "mask", "ikPass", "defaultState", "states",
                                     "anyStateTransitions"},
                             "a layer");
        AnimatorControllerLayer layer;
        layer.name = reader_.Required<std::string>(value, "name");
        reader_.Optional(value, "weight", layer.defaultWeight);
        reader_.Optional(value, "blending", layer.blendingMode);
        reader_.Optional(value, "ikPass", layer.iKPass);
        // The struct starts with no bone in the mask, so a layer without a "mask" key needs every
        // bone switched on here; maskRoot already starts as true.
        layer.mask.fill(true);
        if (auto mask = value.find("mask"); mask != value.end()) {
            ReadContext::Scope scope(context_, "mask");
            ReadMask(*mask, layer);
        }
        const Json& states = reader_.Require(value, "states");
        {
            ReadContext::Scope scope(context_, "states");
            // Gives layer.states its full length first. ReadState then fills elements in place, so
            // entry i of the file stays entry i of the vector and no element moves while a
            // reference to it is in use. A transition in state 0 to the state at position 1
            // resolves to 1 although that state's contents are still unread.
            DeclareStates(states, layer);
            for (size_t i = 0; i < states.size(); ++i) {
                ReadContext::Scope stateScope(context_, i);
                ReadState(states[i], layer, layer.states[i]);
            }
        }
        // Without the key the index stays 0, the first state, which exists because DeclareStates
        // refuses an empty list.
        if (value.contains("defaultState")) {
            ReadContext::Scope scope(context_, "defaultState");
            layer.defaultState = StateIndex(layer, reader_.Required<std::string>(value, "defaultState"));
        }
        if (auto any = value.find("anyStateTransitions"); any != value.end()) {
            ReadContext::Scope scope(context_, "anyStateTransitions");
            layer.anyStateTransitions = ReadTransitions(*any, layer);
        }
        return layer;
    }

    void ReadMask(const Json& mask, AnimatorControllerLayer& layer) {
        reader_.ExpectArray(mask, "bone names");
        // A mask that is present lists what is allowed, so everything is cleared first: ["Spine"]
        // leaves one bone and no root motion, and an empty array leaves the layer nothing to move.
        layer.mask.fill(false);
        layer.maskRoot = false;
        for (size_t i = 0; i < mask.size(); ++i) {
            ReadContext::Scope scope(context_, i);
            std::string name;
            Codec<std::string>::Read(mask[i], name, context_);
            // "Root" is a flag of its own and not an entry in the bone array, so it must be caught
            // before the bone lookup.
            if (name == "Root") {
                layer.maskRoot = true;
                continue;
            }
            std::optional<HumanBodyBones> bone = HumanBoneFromName(name);
            if (!bone) context_.Fail(fmt::format("unknown bone \"{}\"", name));
            layer.mask[static_cast<size_t>(*bone)] = true;
        }
    }

    // First pass over the states: records only name and hash, which is all FindState needs. The
    // remaining keys are left to ReadState.
    void DeclareStates(const Json& states, AnimatorControllerLayer& layer) {
        reader_.ExpectArray(states, "states");
        if (states.empty()) context_.Fail("expected at least one state");
        for (size_t i = 0; i < states.size(); ++i) {
            ReadContext::Scope scope(context_, i);
            if (!states[i].is_object()) codec_detail::Expected(context_, "a state object", states[i]);
            AnimatorState state;
            state.name = reader_.Required<std::string>(states[i], "name");
            state.nameHash = Animator::StringToHash(state.name);
            // Names must be unique within a layer only. Two layers may both have a state of the
            // same name, and each resolves its transitions among its own states.
            if (layer.FindState(state.nameHash) >= 0) {
                ReadContext::Scope nameScope(context_, "name");
                context_.Fail(fmt::format("state \"{}\" is declared twice in this layer", state.name));
            }
            layer.states.push_back(std::move(state));
        }
    }

    // Second pass: fills a state that DeclareStates has already named. `state` is an element of
    // `layer.states`, while `layer` itself serves only for looking up transition targets.
    void ReadState(const Json& value, const AnimatorControllerLayer& layer, AnimatorState& state) {
        reader_.ExpectObject(value, {"name", "clip", "blend1D", "blend2D", "speed", "loop", "behaviours", "transitions"},
                             "a state");
        // The three bools add up as integers: "clip" with "blend1D" gives 2 and fails. A sum of 0
        // is accepted and makes an empty state.
        if (value.contains("clip") + value.contains("blend1D") + value.contains("blend2D") > 1)
            context_.Fail("a state plays one clip or one blend");
        if (value.contains("clip")) {
            ReadContext::Scope scope(context_, "clip");
            state.clip = LoadClip(value["clip"]);
        }
        if (value.contains("blend1D")) {
            ReadContext::Scope scope(context_, "blend1D");
            state.blendTree = ReadBlend(value["blend1D"], BlendTree::Kind::Simple1D);
        }
        if (value.contains("blend2D")) {
            ReadContext::Scope scope(context_, "blend2D");
            state.blendTree = ReadBlend(value["blend2D"], BlendTree::Kind::Freeform2D);
        }
        reader_.Optional(value, "speed", state.speed);
        reader_.Optional(value, "loop", state.loop);
        if (auto behaviours = value.find("behaviours"); behaviours != value.end()) {
            ReadContext::Scope scope(context_, "behaviours");
            ReadBehaviours(*behaviours, state);
        }
        if (auto transitions = value.find("transitions"); transitions != value.end()) {
            ReadContext::Scope scope(context_, "transitions");
            state.transitions = ReadTransitions(*transitions, layer);
        }
    }

    // Loads the named asset and checks its type, since the database returns assets of every kind
    // through the base class. The caller opens the "clip" scope, so a wrong name or type is
    // reported at that key.
    std::shared_ptr<AnimationClip> LoadClip(const Json& value) {
        std::string name;
        Codec<std::string>::Read(value, name, context_);
        std::shared_ptr<Asset> asset = assets_.LoadFor(name, context_);
        auto clip = std::dynamic_pointer_cast<AnimationClip>(asset);
        if (!clip) context_.Fail(fmt::format("\"{}\" is a {} asset, expected an AnimationClip", name, asset->Type().name));
        return clip;
    }

    // Reads both kinds of blend, which differ in their keys: one "parameter" and a "threshold" per
    // child in 1D, two "parameters" and a "position" per child in 2D.
    std::shared_ptr<BlendTree> ReadBlend(const Json& value, BlendTree::Kind kind) {
        auto tree = std::make_shared<BlendTree>();
        tree->kind = kind;
        bool oneDimension = kind == BlendTree::Kind::Simple1D;
        reader_.ExpectObject(value, {oneDimension ? "parameter" : "parameters", "children"}, "a blend");
        if (oneDimension) {
            ReadContext::Scope scope(context_, "parameter");
            tree->parameterX = BlendParameter(reader_.Required<std::string>(value, "parameter"));
        } else {
            ReadContext::Scope scope(context_, "parameters");
            auto names = reader_.Required<std::vector<std::string>>(value, "parameters");
            if (names.size() != 2) context_.Fail("expected two parameter names");
            // Order matters: the first name drives the x of the child positions and the second the
            // y. With ["horizontal", "vertical"], a child at [0, 1] belongs to horizontal 0 and
            // vertical 1.
            tree->parameterX = BlendParameter(names[0]);
            tree->parameterY = BlendParameter(names[1]);
        }
        const Json& children = reader_.Require(value, "children");
        ReadContext::Scope scope(context_, "children");
        reader_.ExpectArray(children, "blend children");
        if (children.empty() || children.size() > BlendTree::kMaxChildren)
            context_.Fail(fmt::format("expected 1 to {} children", BlendTree::kMaxChildren));
        for (size_t i = 0; i < children.size(); ++i) {
            ReadContext::Scope childScope(context_, i);
            const Json& child = children[i];
            reader_.ExpectObject(child, {"clip", oneDimension ? "threshold" : "position"}, "a blend child");
            BlendTree::Child parsed;
            {
                ReadContext::Scope clipScope(context_, "clip");
                parsed.clip = LoadClip(reader_.Require(child, "clip"));
            }
            if (oneDimension) parsed.threshold = reader_.Required<float>(child, "threshold");
            else parsed.position = reader_.Required<Vec2>(child, "position");
            tree->children.push_back(std::move(parsed));
        }
        // A 1D blend needs ascending thresholds to find the two neighbours of a value, while the
        // file may list them in any order: 1, 0, 0.5 becomes 0, 0.5, 1. In 2D all thresholds are
        // 0, and the stable sort then keeps the children in file order, as it does for equal
        // thresholds in 1D.
        std::stable_sort(tree->children.begin(), tree->children.end(),
                         [](const BlendTree::Child& a, const BlendTree::Child& b) { return a.threshold < b.threshold; });
        return tree;
    }

    // Resolves a parameter that drives a blend. Bools and triggers are refused, as a blend needs a
    // number to weigh its children by.
    int BlendParameter(const std::string& name) {
        int index = ParameterIndex(name);
        ParameterType type = controller_->parameters[static_cast<size_t>(index)].type;
        if (type != ParameterType::Float && type != ParameterType::Int)
            context_.Fail(fmt::format("parameter \"{}\" is not a float or int", name));
        return index;
    }

    void ReadBehaviours(const Json& behaviours, AnimatorState& state) {
        reader_.ExpectArray(behaviours, "behaviours");
        for (size_t i = 0; i < behaviours.size(); ++i) {
            ReadContext::Scope scope(context_, i);
            const Json& value = behaviours[i];
            if (!value.is_object()) codec_detail::Expected(context_, "a behaviour object", value);
            std::string typeName;
            {
                ReadContext::Scope typeScope(context_, "type");
                Codec<std::string>::Read(reader_.Require(value, "type"), typeName, context_);
            }
            const TypeInfo* type = TypeRegistry::Find(typeName);
            // The null test comes first because the other two use the type. A known type is still
            // refused if it isn't a state behaviour or is abstract and so can't be created.
            if (!type || !type->IsA(StateMachineBehaviour::StaticType()) || type->IsAbstract()) {
                ReadContext::Scope typeScope(context_, "type");
                context_.Fail(fmt::format("unknown state behaviour \"{}\"", typeName));
            }
            // The shared pointer owns the object before its fields are read, so it is released if
            // reading them ends in an exception.
            std::shared_ptr<Asset> behaviour(static_cast<Asset*>(type->create()));
            Json fields = value;
            // "type" chooses the class and isn't one of its fields, so it is taken out of a copy;
            // the document itself is const.
            fields.erase("type");
            type->ReadFields(behaviour.get(), fields, context_);
            state.behaviours.push_back(std::dynamic_pointer_cast<StateMachineBehaviour>(behaviour));
        }
    }

    // Used for a state's own transitions and for the any-state ones. The order of the file is kept
    // because it is the order in which the animator tries them, at most one firing per step.
    std::vector<AnimatorStateTransition> ReadTransitions(const Json& transitions, const AnimatorControllerLayer& layer) {
        reader_.ExpectArray(transitions, "transitions");
        std::vector<AnimatorStateTransition> out;
        for (size_t i = 0; i < transitions.size(); ++i) {
            ReadContext::Scope scope(context_, i);
            out.push_back(ReadTransition(transitions[i], layer));
        }
        return out;
    }

    AnimatorStateTransition ReadTransition(const Json& value, const AnimatorControllerLayer& layer) {
        reader_.ExpectObject(value, {"to", "conditions", "exitTime", "duration", "fixedDuration", "offset",
                                     "canTransitionToSelf"},
                             "a transition");
        AnimatorStateTransition transition;
        {
            ReadContext::Scope scope(context_, "to");
            // The target is looked up in this layer only, so a transition can't lead into another
            // layer.
            transition.destination = StateIndex(layer, reader_.Required<std::string>(value, "to"));
        }
        // The presence of the key sets the flag, not its value: "exitTime": 0 is a real exit time
        // and enough for a transition without conditions.
        if (value.contains("exitTime")) {
            transition.hasExitTime = true;
            reader_.Optional(value, "exitTime", transition.exitTime);
        }
        reader_.Optional(value, "duration", transition.duration);
        reader_.Optional(value, "fixedDuration", transition.hasFixedDuration);
        reader_.Optional(value, "offset", transition.offset);
        reader_.Optional(value, "canTransitionToSelf", transition.canTransitionToSelf);
        // A duration of 0 passes and means a switch without a fade.
        if (transition.duration < 0.0f) {
            ReadContext::Scope scope(context_, "duration");
            context_.Fail("expected a duration of 0 or more");
        }
        if (auto conditions = value.find("conditions"); conditions != value.end()) {
            ReadContext::Scope scope(context_, "conditions");
            reader_.ExpectArray(*conditions, "conditions");
            for (size_t i = 0; i < conditions->size(); ++i) {
                ReadContext::Scope conditionScope(context_, i);
                transition.conditions.push_back(ReadCondition((*conditions)[i]));
            }
        }
        // Both parts have to be read before this test. {"to": "Reload"} alone fails, while adding
        // either an exit time or one condition is enough.
        if (transition.conditions.empty() && !transition.hasExitTime)
            context_.Fail("a transition needs a condition or an exit time");
        return transition;
    }

    // The parameter comes first because its type decides both the default mode and which modes are
    // allowed.
    AnimatorCondition ReadCondition(const Json& value) {
        reader_.ExpectObject(value, {"parameter", "mode", "threshold"}, "a condition");
        AnimatorCondition condition;
        {
            ReadContext::Scope scope(context_, "parameter");
            condition.parameter = ParameterIndex(reader_.Required<std::string>(value, "parameter"));
        }
        const AnimatorControllerParameter& parameter = controller_->parameters[static_cast<size_t>(condition.parameter)];
        bool flag = parameter.type == ParameterType::Bool || parameter.type == ParameterType::Trigger;
        // Set before the optional read, so that a "mode" in the file replaces it and a missing one
        // leaves a default that fits the type.
        condition.mode = flag ? AnimatorConditionMode::If : AnimatorConditionMode::Greater;
        reader_.Optional(value, "mode", condition.mode);
        reader_.Optional(value, "threshold", condition.threshold);
        if (!ModeFits(condition.mode, parameter.type)) {
            ReadContext::Scope scope(context_, "mode");
            context_.Fail(fmt::format("mode \"{}\" does not apply to {} parameter \"{}\"",
                                      EnumNames<AnimatorConditionMode>::names[static_cast<size_t>(condition.mode)],
                                      EnumNames<ParameterType>::names[static_cast<size_t>(parameter.type)],
                                      parameter.name));
        }
        return condition;
    }

    // Tells whether a mode can test a parameter of this type. Int takes the four numeric modes,
    // Float only Greater and Less, so "Equals" on a Float parameter is refused. The final return
    // covers values outside the enum.
    static bool ModeFits(AnimatorConditionMode mode, ParameterType type) {
        switch (mode) {
            case AnimatorConditionMode::If:
            case AnimatorConditionMode::IfNot: return type == ParameterType::Bool || type == ParameterType::Trigger;
            case AnimatorConditionMode::Greater:
            case AnimatorConditionMode::Less: return type == ParameterType::Float || type == ParameterType::Int;
            case AnimatorConditionMode::Equals:
            case AnimatorConditionMode::NotEqual: return type == ParameterType::Int;
        }
        return false;
    }

    // Turns a name into an index into the controller's parameters. Callers use the result as an
    // array index without testing it, so they rely on Fail not returning: -1 cast to size_t would
    // be far out of range.
    int ParameterIndex(const std::string& name) {
        int index = controller_->FindParameter(Animator::StringToHash(name));
        if (index < 0) context_.Fail(fmt::format("unknown parameter \"{}\"", name));
        return index;
    }

    // Works only after DeclareStates has run for the layer. The message names the layer because
    // the same state name may well exist in another one.
    int StateIndex(const AnimatorControllerLayer& layer, const std::string& name) {
        int index = layer.FindState(Animator::StringToHash(name));
        if (index < 0) context_.Fail(fmt::format("unknown state \"{}\" in layer \"{}\"", name, layer.name));
        return index;
    }

    AnimationAssetReader reader_;
    ReadContext& context_;
    AssetDatabase& assets_;
    // The controller under construction, null until Read creates it. ParameterIndex searches it,
    // so ReadParameters has to run before anything that names a parameter.
    std::shared_ptr<AnimatorController> controller_;
};

// Adapts the reader to the loader's signature, which returns the base class Asset.
std::shared_ptr<Asset> LoadController(const Json& document, ReadContext& context, AssetDatabase& assets) {
    return AnimatorControllerReader::Read(document, context, assets);
}

// The variable exists for its initialiser, which registers the loader before any code asks for a
// controller at run time. The string must match the "type" that controller files carry.
[[maybe_unused]] const bool controllerLoaderRegistered = [] {
    AssetDatabase::RegisterJsonLoader("AnimatorController", LoadController);
    return true;
}();

}  // namespace

// Each call gets its own ControllerFileReader, so nothing carries over from one document to the
// next.
std::shared_ptr<AnimatorController> AnimatorControllerReader::Read(const Json& document, ReadContext& context,
                                                                  AssetDatabase& assets) {
    return ControllerFileReader(context, assets).Read(document);
}

}  // namespace hb
