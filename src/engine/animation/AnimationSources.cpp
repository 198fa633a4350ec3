/*
 * Reads the JSON sources of clips, controllers and override controllers, and registers the three
 * asset kinds with their file extensions. Clips are parsed and encoded at import, so loading just
 * decodes them. The two controller kinds are parsed at load, where an AssetResolver supplies the
 * assets they refer to. Shared helpers refuse unknown fields and put the place in front of an
 * error; GraphReader builds on them to turn names into indices of a state graph.
 */
#include "engine/animation/AnimationSources.h"

#include "engine/animation/OverrideController.h"
#include "engine/base/Error.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Strings.h"
#include "engine/content/AssetKind.h"

namespace Engine {
namespace {

using ParameterType = StateGraph::ParameterType;
using Comparison = StateGraph::Comparison;

// The pairs live in an array that the list merely points to. It lasts as long as the constant it
// initialises, so a list returned from a function would dangle.
template <class T> using Words = std::initializer_list<std::pair<std::string_view, T>>;

const Words<KeyInterpolation> kInterpolations = {{"linear", KeyInterpolation::Linear},
                                                 {"step", KeyInterpolation::Step}};
const Words<PoseChannel> kChannels = {
    {"position", PoseChannel::Position}, {"rotation", PoseChannel::Rotation}, {"scale", PoseChannel::Scale}};
const Words<ParameterType> kParameterTypes = {{"int", ParameterType::Int},
                                              {"float", ParameterType::Float},
                                              {"bool", ParameterType::Bool},
                                              {"trigger", ParameterType::Trigger}};
const Words<Comparison> kComparisons = {{"==", Comparison::Equal},  {"!=", Comparison::NotEqual},
                                        {"<", Comparison::Less},    {"<=", Comparison::LessOrEqual},
                                        {">", Comparison::Greater}, {">=", Comparison::GreaterOrEqual}};

// Compares the whole word, case included. The words passed on the way are collected for the
// message, so a miss names them all: "cubic" is not one of: linear step.
template <class T> T ReadWord(const Words<T>& words, const std::string& text) {
    std::vector<std::string> known;
    for (const auto& [word, value] : words) {
        if (word == text) return value;
        known.emplace_back(word);
    }
    Fail("\"{}\" is not one of: {}", text, Strings::Join(known, " "));
}

// Catches a misspelt field, which would otherwise be passed over in silence and leave its default
// in place.
void RequireOnly(const Json& object, std::initializer_list<std::string_view> keys) {
    for (const auto& [key, value] : object.AsObject()) {
        if (std::ranges::find(keys, key) == keys.end()) Fail("unknown field \"{}\"", key);
    }
}

/// Runs `read`, and puts `place` in front of its error.
template <class Read> void Within(const std::string& place, Read read) {
    try {
        read();
    } catch (const Error& error) {
        // Nested calls each add their place, the outermost in front: states.Run: transitions[0]:
        // there is no state "Jump".
        Fail("{}: {}", place, error.what());
    }
}

// A missing key counts as an empty list, so callers need no test for optional fields; a value of
// another kind fails.
template <class Read> void ForEachItem(const Json& object, std::string_view key, Read read) {
    const Json* list = object.Find(key);
    if (!list) return;
    if (!list->IsArray()) Fail("{}: expected an array, got {}", key, list->kindName());
    for (size_t i = 0; i < list->size(); ++i) Within(fmt::format("{}[{}]", key, i), [&] { read(list->AsArray()[i]); });
}

template <class Read> void ForEachMember(const Json& object, std::string_view key, Read read) {
    const Json* members = object.Find(key);
    if (!members) return;
    if (!members->IsObject()) Fail("{}: expected an object, got {}", key, members->kindName());
    for (const Json::Member& member : members->AsObject()) {
        Within(fmt::format("{}.{}", key, member.first), [&] { read(member.first, member.second); });
    }
}

// Appends one entry to times and one to values, so the two stay the same length. A rotation is
// written as three Euler angles but stored as the four parts of a quaternion; position and scale
// keep their three numbers.
void ReadKey(const Json& json, ClipTrack& track) {
    const Json::Array& key = json.AsArray();
    if (key.size() != 4) Fail("a key is [time, x, y, z]");
    const Vector3 value(key[1].AsFloat(), key[2].AsFloat(), key[3].AsFloat());
    const Quaternion rotation = Quaternion::Euler(value);
    track.times.push_back(key[0].AsFloat());
    track.values.push_back(track.channel == PoseChannel::Rotation
                               ? Vector4(rotation.x, rotation.y, rotation.z, rotation.w)
                               : Vector4(value));
}

// Adds one track for each channel the bone has, in the order of kChannels; one interpolation
// serves them all. A channel that is left out gets no track.
void ReadBone(const std::string& path, const Json& json, ClipData& clip) {
    RequireOnly(json, {"position", "rotation", "scale", "interpolation"});
    const KeyInterpolation interpolation = ReadWord(kInterpolations, json.GetString("interpolation", "linear"));
    for (const auto& [word, channel] : kChannels) {
        if (!json.Contains(word)) continue;
        ClipTrack track{path == "." ? "" : path, channel, interpolation, {}, {}};
        ForEachItem(json, word, [&](const Json& key) { ReadKey(key, track); });
        clip.tracks.push_back(std::move(track));
    }
}

// Builds one graph. Names are looked up by hash and stored as positions in the graph's lists, so
// parameters and states are only appended while reading: removing or reordering one would make
// earlier indices point elsewhere. Conditions name parameters, so those are read before any
// transition.
class GraphReader {
public:
    explicit GraphReader(AssetResolver& assets) : m_Assets(assets) {}

    StateGraph Read(const Json& json) {
        RequireOnly(json, {"parameters", "states", "fromAnyState"});
        ForEachMember(json, "parameters",
                      [this](const std::string& name, const Json& item) { AddParameter(name, item); });
        ForEachMember(json, "states", [this](const std::string& name, const Json& item) { AddState(name, item); });
        if (m_Graph.states.empty()) Fail("a controller needs at least one state");

        // Transitions come last, as they may lead to states further down.
        ForEachMember(json, "states", [this](const std::string& name, const Json& item) {
            m_Graph.states[StateIndex(name)].transitions = ReadTransitions(item, "transitions");
        });
        m_Graph.fromAnyState = ReadTransitions(json, "fromAnyState");
        // A member is not moved by a plain return. The move leaves m_Graph spent, so a reader
        // serves for one graph.
        return std::move(m_Graph);
    }

private:
    void AddParameter(const std::string& name, const Json& json) {
        StateGraph::Parameter parameter{.hash = HashAnimationName(name)};
        // Lookups go by hash alone, so two names that collide cannot both be kept.
        if (m_Graph.FindParameter(parameter.hash) >= 0) Fail("another parameter's name has the same hash");
        // The short form is just the type, as in "move": "int"; the long form is an object, as in
        // {"type": "int", "value": 2}.
        if (!json.IsString()) RequireOnly(json, {"type", "value"});
        parameter.type = ReadWord(kParameterTypes, json.IsString() ? json.AsString() : json.GetString("type"));
        // The start value is held as a double whatever the type: an int 2 as 2.0, and true as 1
        // for a bool or a trigger.
        if (const Json* value = json.Find("value")) {
            parameter.initialValue = parameter.type == ParameterType::Int     ? static_cast<double>(value->AsInt())
                                     : parameter.type == ParameterType::Float ? static_cast<double>(value->AsFloat())
                                                                              : static_cast<double>(value->AsBool());
        }
        m_Graph.parameters.push_back(parameter);
    }

    void AddState(const std::string& name, const Json& json) {
        RequireOnly(json, {"clip", "slot", "speed", "loop", "behaviours", "transitions"});
        StateGraph::State state;
        state.name = name;
        state.hash = HashAnimationName(name);
        if (m_Graph.FindState(state.hash) >= 0) Fail("another state's name has the same hash");
        state.slot = SlotOf(json);
        state.speed = json.GetFloat("speed", 1);
        // Zero and negative speeds pass; infinity and NaN do not.
        if (!std::isfinite(state.speed)) Fail("the speed is out of range");
        state.loop = json.GetBool("loop");
        ForEachItem(json, "behaviours",
                    [&](const Json& type) { state.behaviours.push_back(MakeBehaviour(type.AsString())); });
        m_Graph.states.push_back(std::move(state));
    }

    // Finds the state's clip in the graph's clip list, or appends it, and returns its position.
    // States with the same clip share a slot: clips A, B, A give 0, 1, 0. The result is -1 when
    // there is no clip to play.
    int SlotOf(const Json& state) {
        if (state.Contains("clip") && state.Contains("slot"))
            Fail("a state has a \"clip\" or an empty \"slot\", not both");
        const Ref<AnimationClip> clip = state.Contains("slot")
                                            ? Placeholder(state.GetString("slot"))
                                            : m_Assets.Resolve<AnimationClip>(state.GetString("clip"));
        if (!clip) return -1;
        const auto known = std::ranges::find(m_Graph.clips, clip);
        if (known != m_Graph.clips.end()) return static_cast<int>(known - m_Graph.clips.begin());
        m_Graph.clips.push_back(clip);
        return static_cast<int>(m_Graph.clips.size()) - 1;
    }

    // Makes an empty clip that carries the name by which an override controller can fill the slot.
    // A clip of that name already in the list, placeholder or real, is returned instead, so states
    // naming the same slot share it.
    Ref<AnimationClip> Placeholder(const std::string& name) const {
        for (const Ref<AnimationClip>& clip : m_Graph.clips) {
            if (clip->name() == name) return clip;
        }
        const Ref<AnimationClip> clip = New<AnimationClip>();
        clip->set_name(name);
        return clip;
    }

    // The type has to be known, creatable and derived from StateBehaviour before it is created and
    // cast. create runs once for each mention in the source, not once for each type.
    static Ref<StateBehaviour> MakeBehaviour(const std::string& typeName) {
        const Type* type = Reflect::FindType(typeName);
        if (!type || !type->create || !type->IsA(Reflect::ClassOf<StateBehaviour>())) {
            Fail("there is no state behaviour \"{}\"", typeName);
        }
        return dynamic_cast<StateBehaviour*>(type->create().counted());
    }

    // Keeps the order of the source. Targets and conditions become indices here, so the states and
    // parameters must already be complete.
    std::vector<StateGraph::Transition> ReadTransitions(const Json& owner, std::string_view key) const {
        std::vector<StateGraph::Transition> transitions;
        ForEachItem(owner, key, [&](const Json& json) {
            RequireOnly(json, {"to", "when", "exitTime", "duration", "toSelf"});
            StateGraph::Transition& transition = transitions.emplace_back();
            transition.target = StateIndex(json.At("to").AsString());
            transition.duration = json.GetFloat("duration");
            transition.toSelf = json.GetBool("toSelf");
            if (json.Contains("exitTime")) transition.exitTime = json.GetFloat("exitTime");
            ForEachItem(json, "when",
                        [&](const Json& text) { transition.conditions.push_back(ReadCondition(text.AsString())); });
            // With neither, nothing would say when the transition is to happen.
            if (!transition.exitTime && transition.conditions.empty())
                Fail("a transition needs \"when\" or \"exitTime\"");
        });
        return transitions;
    }

    // A condition is one word or three, split at spaces: "flag" becomes flag != 0, "!flag" becomes
    // flag == 0, and "move >= 2" compares with 2. Repeated spaces do no harm, but "move==1" is a
    // single word and is taken for a parameter's name.
    StateGraph::Condition ReadCondition(const std::string& text) const {
        const std::vector<std::string> words = Strings::Split(text, ' ', Strings::EmptyParts::Drop);
        if (words.size() == 1 && words[0].starts_with('!'))
            return {ParameterIndex(words[0].substr(1)), Comparison::Equal, 0};
        if (words.size() == 1) return {ParameterIndex(words[0]), Comparison::NotEqual, 0};
        if (words.size() != 3) Fail("\"{}\" is not like \"flag\", \"!flag\" or \"move == 1\"", text);

        const int parameter = ParameterIndex(words[0]);
        // The operand is read by the parameter's type: as a float for a float, else as a whole
        // number, which suits bools and triggers since their values are held as 0 or 1.
        const bool isFloat = m_Graph.parameters[parameter].type == ParameterType::Float;
        return {parameter, ReadWord(kComparisons, words[1]),
                isFloat ? static_cast<double>(Strings::ParseFloat(words[2])) : Strings::ParseInt(words[2])};
    }

    int StateIndex(const std::string& name) const {
        const int index = m_Graph.FindState(HashAnimationName(name));
        if (index < 0) Fail("there is no state \"{}\"", name);
        return index;
    }

    int ParameterIndex(const std::string& name) const {
        const int index = m_Graph.FindParameter(HashAnimationName(name));
        if (index < 0) Fail("there is no parameter \"{}\"", name);
        return index;
    }

    AssetResolver& m_Assets;
    StateGraph m_Graph;
};

void LoadClip(AssetLoad& load) {
    load.Add(New<AnimationClip>(DecodeClip(AsBytes(load.bytes()))));
}

void LoadController(AssetLoad& load) {
    load.Add(New<AnimationController>(std::make_shared<StateGraph>(ReadStateGraph(load.ParseJson(), load))));
}

// The controller is added last, so one whose overrides fail to read is not handed over.
void LoadOverrideController(AssetLoad& load) {
    const Ref<OverrideController> controller = New<OverrideController>();
    ReadOverrides(load.ParseJson(), load, *controller);
    load.Add(controller);
}

Bytes ImportClip(const AssetSource& source) {
    return EncodeClip(ReadClip(ParseContentJson(source.bytes)));
}

// Initialising these constants is what registers the kinds, during static initialisation; their
// values are not read here.
const bool kClipsRegistered =
    AssetKinds::Register({.name = "clip", .extensions = {".anim"}, .import = ImportClip, .load = LoadClip});
const bool kControllersRegistered = AssetKinds::Register(
    {.name = "controller", .extensions = {".controller"}, .import = AssetKinds::ImportJson, .load = LoadController});
const bool kOverridesRegistered = AssetKinds::Register({.name = "overrides",
                                                        .extensions = {".overrideController"},
                                                        .import = AssetKinds::ImportJson,
                                                        .load = LoadOverrideController});

} // namespace

// Reads the fields without judging how they fit together. The AnimationClip constructor validates
// the data, extends a length shorter than the last key and clamps the events.
ClipData ReadClip(const Json& json) {
    RequireOnly(json, {"length", "frameRate", "loop", "bones", "events"});
    ClipData clip;
    clip.length = json.GetFloat("length");
    clip.frameRate = json.GetFloat("frameRate", clip.frameRate);
    clip.loop = json.GetBool("loop");
    ForEachMember(json, "bones", [&](const std::string& path, const Json& bone) { ReadBone(path, bone, clip); });
    ForEachItem(json, "events", [&](const Json& event) {
        RequireOnly(event, {"time", "method", "text"});
        clip.events.push_back({event.GetFloat("time"), event.At("method").AsString(), event.GetString("text")});
    });
    return clip;
}

StateGraph ReadStateGraph(const Json& json, AssetResolver& assets) {
    return GraphReader(assets).Read(json);
}

// The base is set first, since each slot name is checked against its clips. A name that matches
// none is refused rather than ignored, with an error such as overrides.Idle: the base controller
// has no clip of this name.
void ReadOverrides(const Json& json, AssetResolver& assets, OverrideController& controller) {
    RequireOnly(json, {"base", "overrides"});
    Within("base",
           [&] { controller.set_baseController(assets.Resolve<AnimationController>(json.At("base").AsString())); });
    // A base that is missing at run time has been logged, and has no slots to check against.
    if (!controller.baseController()) return;
    ForEachMember(json, "overrides", [&](const std::string& slot, const Json& reference) {
        if (!controller.GetClip(slot)) Fail("the base controller has no clip of this name");
        controller.SetOverride(slot, assets.Resolve<AnimationClip>(reference.AsString()));
    });
}

} // namespace Engine
