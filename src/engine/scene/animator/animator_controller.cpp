/*
 * Turns the XML text of an animator controller into an AnimatorController whose parts refer to
 * each other by index, and answers lookups on the result. Parse loads the XML and hands the root
 * to a Reader, which fills the controller in two passes: parameters, clips and states first, then
 * the transitions that link them. A mistake found while reading is thrown as a ReadError holding a
 * byte offset, which Parse turns into a file and line. After reading, Parse reorders the
 * transitions, so their indices are settled only once it returns.
 */
#include "engine/scene/animator/animator_controller.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <map>

#include "engine/base/color.h"
#include "engine/base/enum.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/xml_position.h"

namespace Mitosa {

int AnimatorHash(std::string_view name) {
    // FNV-1a: stable across runs and platforms, which a saved or logged hash relies on.
    std::uint32_t hash = 2166136261u;
    // The cast to an unsigned byte matters: where char is signed, a byte above 127 would be
    // sign-extended and flip the upper bits, giving another hash for non-ASCII names. The
    // multiplication wraps modulo 2^32, which is well defined for unsigned numbers.
    for (const char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    // Hashes with the top bit set come out negative, so no value, -1 included, can be set aside to
    // mean "no hash".
    return static_cast<int>(hash);
}

// Compares exactly, with no tolerance: against a threshold of 3, Greater is false for 3 and true
// for 3.5. If and IfNot ignore Threshold.
bool AnimatorCondition::Holds(double value) const {
    switch (Mode) {
        case AnimatorConditionMode::If:
            return value != 0;
        case AnimatorConditionMode::IfNot:
            return value == 0;
        case AnimatorConditionMode::Greater:
            return value > Threshold;
        case AnimatorConditionMode::Less:
            return value < Threshold;
        case AnimatorConditionMode::Equals:
            return value == Threshold;
        case AnimatorConditionMode::NotEqual:
            return value != Threshold;
    }
    // Reached only by a Mode outside the enum; leaving out a default case lets compilers warn when
    // a new mode is not handled above.
    return false;
}

// Returns an index into Parameters, or -1. ReadParameter refuses a second parameter with the same
// hash, so the first match is the only one.
int AnimatorController::FindParameter(int hash) const {
    for (std::size_t i = 0; i < Parameters.size(); ++i) {
        if (Parameters[i].Hash == hash) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < Parameters.size(); ++i) {
        if (Parameters[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

// Serves both passes of the reader: in the first, -1 means the name is still free; in the second,
// it means a transition or the default names a state that does not exist.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < States.size(); ++i) {
        if (States[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

// The index must be valid, as nothing checks it here. Speed is not applied: a 2 second clip in a
// state of speed 2 still gives 2.
float AnimatorController::StateLength(int state) const {
    const int clip = States[state].Clip;
    return clip < 0 ? 0.0f : Clips[clip].Length;
}

bool AnimatorController::StateLoops(int state) const {
    const int clip = States[state].Clip;
    // The test for a clip must come first, since -1 would index outside Clips. A looping clip of
    // zero length counts as not looping, so a true answer promises a length above 0 to wrap time
    // by.
    return clip >= 0 && Clips[clip].Loop && Clips[clip].Length > 0;
}

namespace {

/// Thrown inside the reader only; `Parse` turns it into the asset error.
struct ReadError {
    // Counted in bytes from the start of the text given to Parse, and turned into a line number
    // only there.
    std::ptrdiff_t Offset;
    std::string Message;
};

// Names are matched exactly, case included: "float" is an unknown type.
constexpr std::pair<std::string_view, AnimatorParameterType> kParameterTypes[] = {
    {"Float", AnimatorParameterType::Float},
    {"Int", AnimatorParameterType::Int},
    {"Bool", AnimatorParameterType::Bool},
    {"Trigger", AnimatorParameterType::Trigger},
};

constexpr std::pair<std::string_view, AnimatorConditionMode> kConditionModes[] = {
    {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual},
};

// Field is left out on purpose of lookup: a track gets it by naming a component and a field, so
// property="Field" is refused as unknown.
constexpr std::pair<std::string_view, AnimatedProperty> kObjectProperties[] = {
    {"LocalPosition", AnimatedProperty::LocalPosition},
    {"LocalScale", AnimatedProperty::LocalScale},
    {"Active", AnimatedProperty::Active},
};

// Takes the table by reference to an array so that its size is deduced. An empty result means the
// name is unknown, and the callers report that with the position of the attribute.
template <class T, std::size_t N>
std::optional<T> Lookup(const std::pair<std::string_view, T> (&table)[N], std::string_view name) {
    for (const auto& [key, value] : table) {
        if (key == name) return value;
    }
    return std::nullopt;
}

// Writes straight into the controller it is given and stops at the first mistake, which leaves
// that controller half filled; Parse then discards it. The text and the controller are borrowed
// and must outlive the reader.
class Reader {
public:
    Reader(std::string_view text, AnimatorController& controller) : _text(text), _controller(controller) {}

    void Read(const pugi::xml_node& root) {
        if (std::string_view(root.name()) != "AnimatorController") {
            Fail(root, fmt::format("expected AnimatorController, found {}", root.name()));
        }
        Allow(root, {"name", "default"});
        _controller.Name = root.attribute("name").value();
        // States are named by transitions before or after them, so every list is read before any is linked.
        for (const pugi::xml_node& node : root.children()) {
            // Comments and stray text between elements are nodes too, and are passed over.
            if (node.type() != pugi::node_element) continue;
            const std::string_view kind = node.name();
            if (kind == "Parameter") {
                ReadParameter(node);
            } else if (kind == "Clip") {
                ReadClip(node);
            } else if (kind == "State") {
                ReadState(node);
            } else if (kind != "AnyState") {
                Fail(node, fmt::format("unknown element {}", kind));
            }
        }
        // DefaultState starts at 0, which would point at nothing if the list were empty.
        if (_controller.States.empty()) Fail(root, "a controller needs at least one state");
        // Several AnyState elements are accepted, and their transitions add up in written order.
        for (const pugi::xml_node& any : root.children("AnyState")) {
            Allow(any, {});
            ReadTransitions(any, AnimatorTransition::kAnyState);
        }
        // ReadState grows _stateNodes and States together, so the position of a node here is also
        // the index of its state.
        for (std::size_t i = 0; i < _stateNodes.size(); ++i) ReadTransitions(_stateNodes[i], static_cast<int>(i));
        // Without the attribute the first state written is the default. An empty one is an error,
        // because no state can have an empty name.
        if (const pugi::xml_attribute initial = root.attribute("default")) {
            _controller.DefaultState = StateNamed(root, "default", initial.value());
        }
    }

private:
    // Points at the named attribute when one is given, otherwise at the element. Being noreturn,
    // it lets callers use a checked value right after it and lets Flag end without a return.
    [[noreturn]] void Fail(const pugi::xml_node& node, std::string message, std::string_view attribute = {}) const {
        const std::ptrdiff_t offset =
            attribute.empty() ? node.offset_debug() : XmlPosition::AttributeOffset(_text, node, attribute);
        throw ReadError{offset, std::move(message)};
    }

    // Refuses attributes that are not listed, so a misspelt "lenght" is reported instead of
    // quietly leaving the fallback in place.
    void Allow(const pugi::xml_node& node, std::initializer_list<std::string_view> names) const {
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            if (std::find(names.begin(), names.end(), attribute.name()) == names.end()) {
                Fail(node, fmt::format("{} has no attribute {}", node.name(), attribute.name()), attribute.name());
            }
        }
    }

    // A missing attribute and an empty one are the same mistake here.
    std::string Required(const pugi::xml_node& node, const char* name) const {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute || !*attribute.value()) Fail(node, fmt::format("{} needs {}", node.name(), name));
        return attribute.value();
    }

    // The fallback is used only when the attribute is absent; one that is present must parse. The
    // number passes through a float, so the returned double has float precision.
    double Number(const pugi::xml_node& node, const char* name, double fallback) const {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) return fallback;
        float value = 0;
        if (!ParseFloats(attribute.value(), &value, 1)) {
            Fail(node, fmt::format("{} is not a number: \"{}\"", name, attribute.value()), name);
        }
        return value;
    }

    // Absent and empty both mean false. Other spellings, such as "1" or "True", are errors.
    bool Flag(const pugi::xml_node& node, const char* name) const {
        const std::string_view value = node.attribute(name).value();
        if (value.empty() || value == "false") return false;
        if (value == "true") return true;
        Fail(node, fmt::format("{} is true or false, not \"{}\"", name, value), name);
    }

    // The attribute serves only to place the error; the name to look up is passed separately.
    // Usable only after the first pass has read all states.
    int StateNamed(const pugi::xml_node& node, const char* attribute, std::string_view name) const {
        const int state = _controller.FindState(name);
        if (state < 0) Fail(node, fmt::format("no state {}", name), attribute);
        return state;
    }

    void ReadParameter(const pugi::xml_node& node) {
        Allow(node, {"name", "type", "default"});
        AnimatorParameter parameter;
        parameter.Name = Required(node, "name");
        parameter.Hash = AnimatorHash(parameter.Name);
        const auto type = Lookup(kParameterTypes, Required(node, "type"));
        if (!type) Fail(node, fmt::format("unknown parameter type {}", node.attribute("type").value()), "type");
        parameter.Type = *type;
        // Searching by hash catches a repeated name and a collision of two names in one test,
        // since equal names have equal hashes. This is what lets the lookup by hash give one clear
        // answer.
        if (_controller.FindParameter(parameter.Hash) >= 0) {
            Fail(node, fmt::format("parameter {} twice, or two names with one hash", parameter.Name));
        }
        const std::string_view initial = node.attribute("default").value();
        if (parameter.Type == AnimatorParameterType::Bool) {
            parameter.Default = Flag(node, "default") ? 1 : 0;
        } else if (parameter.Type == AnimatorParameterType::Trigger) {
            // A trigger keeps the initial 0 of Default, so it starts unset.
            if (!initial.empty()) Fail(node, "a trigger has no default", "default");
        } else {
            parameter.Default = Number(node, "default", 0);
            // The cast drops the fraction: 2.5 becomes 2 and differs, so it is refused, while 2.0
            // passes.
            if (parameter.Type == AnimatorParameterType::Int &&
                parameter.Default != static_cast<int>(parameter.Default)) {
                Fail(node, "an integer parameter needs a whole default", "default");
            }
        }
        _controller.Parameters.push_back(std::move(parameter));
    }

    void ReadClip(const pugi::xml_node& node) {
        Allow(node, {"name", "length", "loop"});
        AnimationClip clip;
        clip.Name = Required(node, "name");
        // Must run before the clip is added, or the clip would find itself. Unique names make the
        // clip named by a state unambiguous.
        if (FindClip(clip.Name) >= 0) Fail(node, fmt::format("clip {} twice", clip.Name));
        clip.Loop = Flag(node, "loop");
        // Gathers the duration of the longest track as the fallback length. Tracks lasting 0.5 and
        // 1.25 give a clip of 1.25, unless a length attribute says otherwise; that may be shorter
        // or longer than the tracks.
        float longest = 0;
        for (const pugi::xml_node& track : node.children()) {
            if (track.type() != pugi::node_element) continue;
            if (std::string_view(track.name()) != "Track") Fail(track, fmt::format("unknown element {}", track.name()));
            clip.Tracks.push_back(ReadTrack(track));
            longest = std::max(longest, clip.Tracks.back().Curve.Duration());
        }
        clip.Length = static_cast<float>(Number(node, "length", longest));
        if (clip.Length < 0) Fail(node, "a clip cannot last less than no time", "length");
        _controller.Clips.push_back(std::move(clip));
    }

    AnimationTrack ReadTrack(const pugi::xml_node& node) {
        Allow(node, {"path", "property", "component", "field"});
        AnimationTrack track;
        track.Path = node.attribute("path").value();
        track.Line = XmlPosition::LineOf(_text, node.offset_debug());
        // Numbers run on through all clips of the controller: if the first clip has 3 tracks they
        // get 0 to 2, and the next clip starts at 3. TrackCount ends up as the number of slots an
        // animator needs.
        track.Index = _controller.TrackCount++;
        if (const pugi::xml_attribute property = node.attribute("property")) {
            const auto found = Lookup(kObjectProperties, property.value());
            if (!found) Fail(node, fmt::format("unknown object property {}", property.value()), "property");
            // Property stays Field on the other branch, so the two kinds of target must not be
            // mixed in one track.
            if (node.attribute("component") || node.attribute("field")) {
                Fail(node, "a track sets an object property or a component field, not both");
            }
            track.Property = *found;
        } else {
            track.Component = Required(node, "component");
            track.Field = Required(node, "field");
        }
        // Zero means that no key has been read yet; ReadValue returns at least 1, so it cannot be
        // mistaken for a real count.
        int dimensions = 0;
        for (const pugi::xml_node& keyNode : node.children()) {
            if (keyNode.type() != pugi::node_element) continue;
            if (std::string_view(keyNode.name()) != "Key")
                Fail(keyNode, fmt::format("unknown element {}", keyNode.name()));
            Allow(keyNode, {"time", "value", "ease"});
            AnimationCurve::Key key;
            key.Time = static_cast<float>(Number(keyNode, "time", 0));
            const int count = ReadValue(keyNode, key.Values);
            // The first key settles how many numbers the track has, and the curve is made to fit.
            // If it holds 3 numbers, a later key of 2 is an error.
            if (dimensions == 0) {
                dimensions = count;
                track.Curve = AnimationCurve(count);
            } else if (count != dimensions) {
                Fail(keyNode, fmt::format("a key of {} numbers on a track of {}", count, dimensions), "value");
            }
            // Without the attribute the key keeps the default ease of its type.
            if (const pugi::xml_attribute ease = keyNode.attribute("ease")) {
                const std::optional<Ease> found = EnumFromName<Ease>(ease.value());
                if (!found) Fail(keyNode, fmt::format("unknown ease {}", ease.value()), "ease");
                key.EaseIn = *found;
            }
            if (!track.Curve.AddKey(key)) Fail(keyNode, "keys go in rising time order", "time");
        }
        if (dimensions == 0) Fail(node, "a track needs at least one key");
        return track;
    }

    /// One to four numbers, or a colour "#RRGGBB[AA]"; returns how many numbers the value has.
    int ReadValue(const pugi::xml_node& node, AnimationCurve::Value& values) const {
        const std::string_view text = node.attribute("value").value();
        // A colour fills four numbers even when written without alpha, so it cannot share a track
        // with keys of three numbers.
        if (!text.empty() && text.front() == '#') {
            const std::optional<Color> colour = Color::FromHex(text);
            if (!colour) Fail(node, fmt::format("bad colour \"{}\"", text), "value");
            values = {colour->R, colour->G, colour->B, colour->A};
            return 4;
        }
        // Counts words by their first characters, so repeated, leading or trailing spaces add
        // nothing: "1  0.5 2" gives 3. Testing for a plain space is enough, as pugixml by default
        // turns tabs and line breaks in attribute values into spaces.
        int count = 0;
        bool inWord = false;
        for (const char c : text) {
            const bool space = c == ' ';
            if (!space && !inWord) ++count;
            inWord = !space;
        }
        // The limits are tested before ParseFloats runs, so it is never asked to write more than
        // kMaxDimensions numbers.
        if (count < 1 || count > AnimationCurve::kMaxDimensions || !ParseFloats(text, values.data(), count)) {
            Fail(node, fmt::format("a key value is one to four numbers or a colour, not \"{}\"", text), "value");
        }
        return count;
    }

    int FindClip(std::string_view name) const {
        for (std::size_t i = 0; i < _controller.Clips.size(); ++i) {
            if (_controller.Clips[i].Name == name) return static_cast<int>(i);
        }
        return -1;
    }

    void ReadState(const pugi::xml_node& node) {
        Allow(node, {"name", "tag", "clip", "speed"});
        AnimatorStateDefinition state;
        state.Name = Required(node, "name");
        state.Hash = AnimatorHash(state.Name);
        if (_controller.FindState(state.Name) >= 0) Fail(node, fmt::format("state {} twice", state.Name));
        state.Tag = node.attribute("tag").value();
        state.TagHash = AnimatorHash(state.Tag);
        state.Speed = static_cast<float>(Number(node, "speed", 1));
        if (const pugi::xml_attribute clip = node.attribute("clip")) {
            // Clips are written before the states that play them.
            state.Clip = FindClip(clip.value());
            if (state.Clip < 0) Fail(node, fmt::format("no clip {} above this state", clip.value()), "clip");
        }
        // Only behaviours are taken now. Transitions are recognised but left for ReadTransitions,
        // because they may lead to states further down.
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            const std::string_view kind = child.name();
            if (kind == "Behaviour") {
                Allow(child, {"tag"});
                state.Behaviours.emplace_back(child.attribute("tag").value());
                // Totals the behaviours of all states, not just of this one.
                ++_controller.BehaviourCount;
            } else if (kind != "Transition") {
                Fail(child, fmt::format("unknown element {}", kind));
            }
        }
        // These two lines belong together: Read pairs the node and the state by index, so adding
        // one without the other would give transitions the wrong origin.
        _controller.States.push_back(std::move(state));
        _stateNodes.push_back(node);
    }

    // Runs in the second pass, for an AnyState element with kAnyState as the origin or for a state
    // with its index. Parameters and states are complete by then, so both can be named before they
    // are written.
    void ReadTransitions(const pugi::xml_node& owner, int from) {
        for (const pugi::xml_node& node : owner.children()) {
            if (node.type() != pugi::node_element || std::string_view(node.name()) == "Behaviour") continue;
            if (std::string_view(node.name()) != "Transition")
                Fail(node, fmt::format("unknown element {}", node.name()));
            Allow(node, {"to", "exitTime", "self"});
            AnimatorTransition transition;
            transition.From = from;
            transition.To = StateNamed(node, "to", Required(node, "to"));
            // The presence test keeps "no exit time" apart from an exit time of 0; calling Number
            // alone would make every transition wait on one.
            if (node.attribute("exitTime")) transition.ExitTime = static_cast<float>(Number(node, "exitTime", 0));
            transition.ToSelf = Flag(node, "self");
            // A state may still name itself as its target without the flag; the flag only has a
            // meaning where the origin is any state.
            if (transition.ToSelf && from != AnimatorTransition::kAnyState) {
                Fail(node, "only a transition from any state chooses whether it may lead to its own state", "self");
            }
            for (const pugi::xml_node& conditionNode : node.children()) {
                if (conditionNode.type() != pugi::node_element) continue;
                if (std::string_view(conditionNode.name()) != "Condition") {
                    Fail(conditionNode, fmt::format("unknown element {}", conditionNode.name()));
                }
                transition.Conditions.push_back(ReadCondition(conditionNode));
            }
            _controller.Transitions.push_back(std::move(transition));
        }
    }

    // Resolves the parameter to its index and checks that the mode suits its type, so later
    // evaluation can call Holds without looking at types.
    AnimatorCondition ReadCondition(const pugi::xml_node& node) const {
        Allow(node, {"parameter", "mode", "threshold"});
        AnimatorCondition condition;
        const std::string name = Required(node, "parameter");
        condition.Parameter = _controller.FindParameter(name);
        if (condition.Parameter < 0) Fail(node, fmt::format("no parameter {}", name), "parameter");
        const AnimatorParameterType type = _controller.Parameters[condition.Parameter].Type;
        const bool numeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        // Bools and triggers may leave the mode out and keep If. A number has no such natural
        // default, hence the error.
        if (const pugi::xml_attribute mode = node.attribute("mode")) {
            const auto found = Lookup(kConditionModes, mode.value());
            if (!found) Fail(node, fmt::format("unknown condition mode {}", mode.value()), "mode");
            condition.Mode = *found;
        } else if (numeric) {
            Fail(node, "a condition on a number needs a mode");
        }
        const bool truth =
            condition.Mode == AnimatorConditionMode::If || condition.Mode == AnimatorConditionMode::IfNot;
        // The first test demands that numbers use comparisons and the rest use If or IfNot. An Int
        // with If gives true == true and is refused, as is a Bool with Greater (false == false); a
        // Float with Greater passes. The other tests refuse exact equality on floats and anything
        // but If on triggers.
        if (numeric == truth ||
            (type == AnimatorParameterType::Float && condition.Mode == AnimatorConditionMode::Equals) ||
            (type == AnimatorParameterType::Float && condition.Mode == AnimatorConditionMode::NotEqual) ||
            (type == AnimatorParameterType::Trigger && condition.Mode != AnimatorConditionMode::If)) {
            Fail(node, fmt::format("mode {} does not fit parameter {}", node.attribute("mode").value(), name), "mode");
        }
        condition.Threshold = Number(node, "threshold", 0);
        return condition;
    }

    // Must be the same text the nodes were parsed from, or the offsets in errors would lead to
    // wrong lines.
    std::string_view _text;
    AnimatorController& _controller;
    // Light handles into the document that Parse owns, valid only while it lives.
    std::vector<pugi::xml_node> _stateNodes;
};

}  // namespace

std::unique_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& file,
                                                              AssetError& error) {
    pugi::xml_document document;
    // load_buffer works on its own copy, so the caller's text stays unchanged for counting lines.
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        error = AssetError{file, XmlPosition::LineOf(text, parsed.offset),
                           fmt::format("bad XML: {}", parsed.description())};
        return nullptr;
    }
    auto controller = std::make_unique<AnimatorController>();
    // Only ReadError is caught; other exceptions, such as a failed allocation, pass on to the
    // caller. Returning null here also frees the half-filled controller.
    try {
        Reader(text, *controller).Read(document.document_element());
    } catch (const ReadError& failure) {
        error = AssetError{file, XmlPosition::LineOf(text, failure.Offset), failure.Message};
        return nullptr;
    }
    // Any-state transitions are weighed first, so they go to the front, keeping their written order.
    std::vector<AnimatorTransition> ordered;
    ordered.reserve(controller->Transitions.size());
    // Origins 2, any, 0, any come out as any, any, 2, 0. Moving inside the loop is sound because
    // each transition matches exactly one pass, and From, a plain int, keeps its value after the
    // move for the second test.
    for (const bool any : {true, false}) {
        for (AnimatorTransition& transition : controller->Transitions) {
            if ((transition.From == AnimatorTransition::kAnyState) == any) ordered.push_back(std::move(transition));
        }
    }
    controller->Transitions = std::move(ordered);
    return controller;
}

}  // namespace Mitosa
