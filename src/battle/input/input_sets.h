// The game's two input-action sets: the pointer set that feeds the pointer node, and the battle set of keys and pads.
#pragma once

#include <memory>
#include <string_view>

#include "engine/input/input_action.h"
#include "engine/input/input_action_map.h"
#include "engine/input/input_action_set.h"
#include "engine/input/input_composite.h"

namespace Mitosa::Battle {

/// What one pointer action delivers.
struct PointerInput {
    bool HasContact = false;
    Vector2 Position{0.0f};
    Vector2 Delta{0.0f};
    bool operator==(const PointerInput&) const = default;
};

/// "PointerInput": parts "Contact" (a button), "Position" and "Delta" (2D values).
class PointerInputComposite final : public IInputComposite {
public:
    static constexpr std::string_view kName = "PointerInput";
    std::span<const std::string_view> PartNames() const override;
    InputValue Evaluate(const CompositeParts& parts) const override;
    /// Away from rest while in contact or moving, so that a press, every move and the release are all told.
    float Magnitude(const CompositeParts& parts, const InputValue& value) const override;
};

/// Registers the composite with the running engine's input system; before any set is read.
void RegisterPointerComposite();

/// A set loaded from the program's own text, with its map found by name. Destroying it destroys the set.
class InputSetWrapper {
public:
    InputSetWrapper(std::string_view json, std::string_view mapName);
    InputSetWrapper(const InputSetWrapper&) = delete;
    InputSetWrapper& operator=(const InputSetWrapper&) = delete;

    InputActionSet& Set() const { return *_set; }
    InputActionMap& Map() const { return *_map; }
    InputAction& Action(std::string_view name) const { return _map->Action(name); }

    void Enable() { _set->Enable(); }
    void Disable() { _set->Disable(); }
    void SetBindingMask(std::string group) { _set->SetBindingMask(std::move(group)); }
    const InputControlScheme* Scheme(std::string_view name) const { return _set->FindControlScheme(name); }
    /// The one listener of every action of the map; the previous one is let go first.
    void SetCallbacks(IInputActionListener* listener) {
        _map->SetCallbacks(nullptr);
        _map->SetCallbacks(listener);
    }

private:
    std::unique_ptr<InputActionSet> _set;
    InputActionMap* _map = nullptr;
};

/// "PointerControls", map "pointer": `leftMouse` and `point0` to `point4`.
class PointerControls final : public InputSetWrapper {
public:
    PointerControls();
};

/// "InputControls", map "Battle": `Move`, `Look`, `Shoot`, `ShootFast`, `Split`, `SplitFast`.
class PlayerControls final : public InputSetWrapper {
public:
    PlayerControls();
};

}  // namespace Mitosa::Battle
