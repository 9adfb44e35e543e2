/*
 * Holds the maps and control schemes of one input set, finds them by name, and passes enabling,
 * disabling and the binding mask on to each map. The maps read the mask back from the set whenever
 * they resolve their bindings.
 */
#include "engine/input/input_action_set.h"

#include <stdexcept>

namespace Mitosa {

InputActionSet::InputActionSet(std::string name) : _name(std::move(name)) {}

InputActionSet::~InputActionSet() {
    // The maps end silently: a listener is no place to hear of a set that is being destroyed.
    for (const auto& map : _maps) map->SetCallbacks(nullptr);
}

InputActionMap* InputActionSet::FindMap(std::string_view name) const {
    for (const auto& map : _maps) {
        if (map->Name() == name) return map.get();
    }
    return nullptr;
}

InputActionMap& InputActionSet::Map(std::string_view name) const {
    if (InputActionMap* found = FindMap(name)) return *found;
    throw std::out_of_range("The input set " + _name + " has no map " + std::string(name));
}

// A bare name found in two maps is ambiguous and gives null rather than the first match;
// "Player/Move" splits at the first slash and asks that map alone.
InputAction* InputActionSet::FindAction(std::string_view path) const {
    if (const auto slash = path.find('/'); slash != std::string_view::npos) {
        const InputActionMap* map = FindMap(path.substr(0, slash));
        return map ? map->FindAction(path.substr(slash + 1)) : nullptr;
    }
    InputAction* found = nullptr;
    for (const auto& map : _maps) {
        if (InputAction* action = map->FindAction(path)) {
            if (found) return nullptr;
            found = action;
        }
    }
    return found;
}

InputActionMap& InputActionSet::AddMap(std::string name) {
    _maps.push_back(std::make_unique<InputActionMap>(*this, std::move(name)));
    return *_maps.back();
}

void InputActionSet::Enable() {
    for (const auto& map : _maps) map->Enable();
}

void InputActionSet::Disable() {
    for (const auto& map : _maps) map->Disable();
}

void InputActionSet::SetBindingMask(std::string group) {
    // Stored before the maps resolve, as they read it from here. An action in progress that loses
    // all its live bindings reads rest on the next update and is cancelled.
    _bindingMask = std::move(group);
    for (const auto& map : _maps) {
        map->Invalidate();
        if (map->Enabled()) map->ResolveIfStale();
    }
}

// Schemes are stored by value, so the pointer is good only until another scheme is added.
const InputControlScheme* InputActionSet::FindControlScheme(std::string_view name) const {
    for (const InputControlScheme& scheme : _schemes) {
        if (scheme.Name == name) return &scheme;
    }
    return nullptr;
}

}  // namespace Mitosa
