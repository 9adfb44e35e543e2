// Reads an action set from JSON. The shape, with every member but the names optional:
//
//   { "name": "Battle controls",
//     "controlSchemes": [ { "name": "Touch", "devices": ["Touchscreen"] } ],
//     "maps": [ { "name": "Battle", "actions": [
//         { "name": "Move", "type": "Value", "valueType": "Vector2", "initialStateCheck": true, "bindings": [
//             "<Gamepad>/leftStick",
//             { "composite": "2DVector", "name": "WASD", "groups": ["Standalone"],
//               "parts": { "up": "<Keyboard>/w", "down": ["<Keyboard>/s", "<Keyboard>/downArrow"] } } ] },
//         { "name": "Fire", "type": "Button",
//           "bindings": [ { "path": "<Gamepad>/rightShoulder", "interactions": ["press"] } ] } ] } ] }
//
// Anything else, a misspelt member included, is an error: a binding that silently reads nothing is worse.
#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

#include "engine/base/json.h"
#include "engine/input/device_layout.h"
#include "engine/input/input_action_set.h"
#include "engine/input/input_system.h"

namespace Mitosa {
namespace {

/// Thrown inside the reader only, with the place and the fault; `Load` turns it into the result's error.
struct SetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Leaves by exception, so code after a failed check never runs and a half-built set is destroyed
// on the way out.
[[noreturn]] void Fail(const std::string& where, std::string_view what) {
    throw SetError(fmt::format("{}: {}", where, what));
}

// Builds the place named in an error: "maps[0]" and "name" give "maps[0].name", and an empty place
// gives just "name".
std::string Member(const std::string& where, std::string_view name) {
    return where.empty() ? std::string(name) : fmt::format("{}.{}", where, name);
}

std::string Item(const std::string& where, std::size_t index) {
    return fmt::format("{}[{}]", where, index);
}

// Refuses any member not listed in `known`, which is how misspelt names are caught. It does not
// check that the known ones are present; that is left to the caller.
const Json& RequireObject(const Json& value, const std::string& where, std::initializer_list<std::string_view> known) {
    if (!value.is_object()) Fail(where, "expected an object");
    for (const auto& [key, member] : value.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            Fail(where, fmt::format("unknown member \"{}\"", key));
        }
    }
    return value;
}

// Null means the member is absent. A member written as a JSON null is found like any other and
// left to the caller's type check. The pointer leads into `object`, so it lasts no longer than
// that does.
const Json* Optional(const Json& object, std::string_view name) {
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// A missing member is reported at the object, a wrong or empty one at the member itself.
std::string RequireText(const Json& object, std::string_view name, const std::string& where) {
    const Json* value = Optional(object, name);
    if (!value) Fail(where, fmt::format("missing \"{}\"", name));
    if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
        Fail(Member(where, name), "expected a non-empty text");
    }
    return value->get<std::string>();
}

const Json& ArrayOrEmpty(const Json& object, std::string_view name, const std::string& where) {
    // One shared empty array stands in for a missing member, so a reference can be returned and
    // the caller's loop simply runs zero times.
    static const Json empty = Json::array();
    const Json* value = Optional(object, name);
    if (!value) return empty;
    if (!value->is_array()) Fail(Member(where, name), "expected an array");
    return *value;
}

// A single text counts as a list of one, so "press" and ["press"] read the same. An empty array
// gives an empty list.
std::vector<std::string> Texts(const Json& value, const std::string& where) {
    std::vector<std::string> texts;
    if (value.is_string()) {
        texts.push_back(value.get<std::string>());
        return texts;
    }
    if (!value.is_array()) Fail(where, "expected a text or an array of texts");
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string()) Fail(Item(where, i), "expected a text");
        texts.push_back(value[i].get<std::string>());
    }
    return texts;
}

// Checks shape, then device, then control, so each fault gets its own message and the later checks
// can rely on `parsed`. The text itself is returned unchanged.
std::string CheckPath(const Json& value, const std::string& where) {
    if (!value.is_string()) Fail(where, "expected a control path");
    const auto path = value.get<std::string>();
    const std::optional<ControlPath> parsed = ParseControlPath(path);
    if (!parsed) Fail(where, fmt::format("\"{}\" is not a control path like \"<Keyboard>/space\"", path));
    // "Pointer" stands for whichever pointer was used last and not for one device, so it is let
    // through by name; its control is still checked below.
    if (parsed->Layout != "Pointer" && !LayoutFromName(parsed->Layout)) {
        Fail(where, fmt::format("unknown device \"{}\" in \"{}\"", parsed->Layout, path));
    }
    if (!LayoutHasControl(parsed->Layout, parsed->Control)) {
        Fail(where, fmt::format("a {} has no control \"{}\"", parsed->Layout, parsed->Control));
    }
    return path;
}

// Only a missing member gives the fallback. One that is present must match a choice exactly, so a
// wrong type or a wrong spelling is an error and is not replaced by the default.
template <class Enum>
Enum ReadChoice(const Json& object, std::string_view name, const std::string& where, Enum fallback,
                std::initializer_list<std::pair<std::string_view, Enum>> choices) {
    const Json* value = Optional(object, name);
    if (!value) return fallback;
    if (value->is_string()) {
        for (const auto& [text, choice] : choices) {
            if (*value == text) return choice;
        }
    }
    // Lists the accepted texts for the message, as in: expected one of "Value", "Button".
    std::string names;
    for (const auto& [text, choice] : choices) names += fmt::format("{}\"{}\"", names.empty() ? "" : ", ", text);
    // Fail does not return, so this path needs no value.
    Fail(Member(where, name), fmt::format("expected one of {}", names));
}

// A missing flag is false; a number or a text such as "true" is refused.
bool ReadFlag(const Json& object, std::string_view name, const std::string& where) {
    const Json* value = Optional(object, name);
    if (!value) return false;
    if (!value->is_boolean()) Fail(Member(where, name), "expected true or false");
    return value->get<bool>();
}

// Only checks: nothing is stored in the binding, whether the member is there or not.
void ReadInteractions(const Json& binding, const std::string& where) {
    const Json* value = Optional(binding, "interactions");
    if (!value) return;
    // A button action already performs once per press; no other interaction is known.
    for (const std::string& interaction : Texts(*value, Member(where, "interactions"))) {
        if (interaction != "press")
            Fail(Member(where, "interactions"), fmt::format("unknown interaction \"{}\"", interaction));
    }
}

// Takes either a bare path or an object. The members common to both kinds of object are read
// first, then the path or the composite decides the rest.
InputBinding ReadBinding(const Json& value, const std::string& where) {
    InputBinding binding;
    if (value.is_string()) {
        binding.Path = CheckPath(value, where);
        return binding;
    }
    RequireObject(value, where, {"path", "composite", "name", "parts", "groups", "interactions"});
    if (const Json* groups = Optional(value, "groups")) binding.Groups = Texts(*groups, Member(where, "groups"));
    ReadInteractions(value, where);
    const Json* path = Optional(value, "path");
    const Json* composite = Optional(value, "composite");
    // The two sides are equal when both members are there or both are missing, and each of those
    // is refused.
    if ((path != nullptr) == (composite != nullptr)) Fail(where, "needs either \"path\" or \"composite\"");
    if (path) {
        if (Optional(value, "parts")) Fail(where, "a binding with a path has no parts");
        binding.Path = CheckPath(*path, Member(where, "path"));
        return binding;
    }
    const std::string kind = RequireText(value, "composite", where);
    // Composites come from the running input system, so a kind has to be registered before a set
    // that uses it is loaded.
    binding.Composite = InputSystem::Current().MakeComposite(kind);
    if (!binding.Composite) Fail(Member(where, "composite"), fmt::format("no composite is registered as \"{}\"", kind));
    if (const Json* name = Optional(value, "name")) {
        if (!name->is_string()) Fail(Member(where, "name"), "expected a text");
        binding.Name = name->get<std::string>();
    }
    const std::span<const std::string_view> partNames = binding.Composite->PartNames();
    // One list of paths per part, in the composite's own order. A part that the set leaves out
    // keeps an empty list and is no error.
    binding.PartPaths.resize(partNames.size());
    const Json* parts = Optional(value, "parts");
    if (!parts || !parts->is_object()) Fail(where, "a composite needs \"parts\", an object");
    for (const auto& [key, paths] : parts->items()) {
        const auto part = std::find(partNames.begin(), partNames.end(), key);
        const std::string at = Member(Member(where, "parts"), key);
        if (part == partNames.end()) Fail(at, fmt::format("the composite \"{}\" has no part \"{}\"", kind, key));
        // A part's place in `partNames` is also the place of its list: the second name fills list
        // 1, whatever the order in the JSON.
        auto& list = binding.PartPaths[static_cast<std::size_t>(part - partNames.begin())];
        const std::vector<std::string> texts = Texts(paths, at);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The place in an error follows how the part was written: a lone text is reported at
            // "parts.up", an array entry at "parts.up[0]".
            list.push_back(CheckPath(texts[i], texts.size() == 1 && paths.is_string() ? at : Item(at, i)));
        }
    }
    return binding;
}

void ReadAction(InputActionMap& map, const Json& value, const std::string& where) {
    RequireObject(value, where, {"name", "type", "valueType", "initialStateCheck", "bindings"});
    std::string name = RequireText(value, "name", where);
    // A name already taken in this map is refused before anything is added for it.
    if (map.FindAction(name)) Fail(Member(where, "name"), fmt::format("a second action \"{}\"", name));
    // ReadChoice would accept a missing type and use its fallback, so the member is demanded here;
    // the fallback passed below never takes effect.
    if (!Optional(value, "type")) Fail(where, "missing \"type\"");
    const auto type = ReadChoice(value, "type", where, InputActionType::Value,
                                 {{"Value", InputActionType::Value}, {"Button", InputActionType::Button}});
    // Without a "valueType", a Button action reads a Button and a Value action accepts Any.
    const InputValueType fallback = type == InputActionType::Button ? InputValueType::Button : InputValueType::Any;
    const auto valueType = ReadChoice(value, "valueType", where, fallback,
                                      {{"Any", InputValueType::Any},
                                       {"Button", InputValueType::Button},
                                       {"Axis", InputValueType::Axis},
                                       {"Vector2", InputValueType::Vector2}});
    // The action joins the map before its bindings are read. An error in one of them still leaves
    // nothing behind, because the whole set is discarded.
    InputAction& action = map.AddAction(std::move(name), type, valueType, ReadFlag(value, "initialStateCheck", where));
    const Json& bindings = ArrayOrEmpty(value, "bindings", where);
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        action.AddBinding(ReadBinding(bindings[i], Item(Member(where, "bindings"), i)));
    }
}

// Builds the set from the top down, schemes before maps, and stops at the first fault. The set is
// owned here until it is returned whole.
std::unique_ptr<InputActionSet> ReadSet(const Json& root) {
    RequireObject(root, "the set", {"name", "controlSchemes", "maps"});
    auto set = std::make_unique<InputActionSet>(RequireText(root, "name", "the set"));
    // With an empty place the error starts with "controlSchemes" itself, matching the places made
    // in the loop.
    const Json& schemes = ArrayOrEmpty(root, "controlSchemes", "");
    for (std::size_t i = 0; i < schemes.size(); ++i) {
        const std::string where = Item("controlSchemes", i);
        RequireObject(schemes[i], where, {"name", "devices"});
        InputControlScheme scheme{RequireText(schemes[i], "name", where), {}};
        if (set->FindControlScheme(scheme.Name)) Fail(where, fmt::format("a second scheme \"{}\"", scheme.Name));
        // A scheme without "devices" is kept, with an empty list.
        if (const Json* devices = Optional(schemes[i], "devices")) {
            scheme.Devices = Texts(*devices, Member(where, "devices"));
            for (const std::string& device : scheme.Devices) {
                // Only names of layouts pass; the exception that CheckPath makes for "Pointer" is
                // not made here.
                if (!LayoutFromName(device))
                    Fail(Member(where, "devices"), fmt::format("unknown device \"{}\"", device));
            }
        }
        set->AddControlScheme(std::move(scheme));
    }
    const Json* maps = Optional(root, "maps");
    // Unlike the schemes, the maps must be present, though an empty array is accepted.
    if (!maps || !maps->is_array()) Fail("the set", "needs \"maps\", an array");
    for (std::size_t i = 0; i < maps->size(); ++i) {
        const std::string where = Item("maps", i);
        const Json& map = (*maps)[i];
        RequireObject(map, where, {"name", "actions"});
        std::string name = RequireText(map, "name", where);
        if (set->FindMap(name)) Fail(Member(where, "name"), fmt::format("a second map \"{}\"", name));
        InputActionMap& made = set->AddMap(std::move(name));
        const Json& actions = ArrayOrEmpty(map, "actions", where);
        for (std::size_t a = 0; a < actions.size(); ++a)
            ReadAction(made, actions[a], Item(Member(where, "actions"), a));
    }
    return set;
}

}  // namespace

// Reports both bad JSON and a bad set as a null set with a message, such as "Input set,
// maps[0].name: expected a non-empty text". On success the error is empty. Only SetError is
// caught; any other exception passes on to the caller.
InputSetResult InputActionSet::Load(std::string_view json) {
    JsonResult parsed = ParseJson(json);
    if (!parsed) return {nullptr, "Input set is not valid JSON: " + parsed.Error};
    try {
        return {ReadSet(parsed.Value), {}};
    } catch (const SetError& error) {
        return {nullptr, fmt::format("Input set, {}", error.what())};
    }
}

}  // namespace Mitosa
