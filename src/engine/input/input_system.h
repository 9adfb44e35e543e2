// The input-actions system of a running engine: the devices, the registered composites and the enabled maps.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_composite.h"
#include "engine/input/input_devices.h"

namespace Mitosa {

class InputActionMap;

/// One per engine, made on first use. It takes the frame loop's input step: there it latches what the devices
/// were fed, then updates the enabled maps in the order they were enabled. It knows the composite "2DVector"
/// from the start; others are registered by name before a set that names them is loaded. Main thread only.
class InputSystem {
public:
    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem& Current();

    InputDevices& Devices() { return _devices; }

    /// Replaces a composite of the same name.
    void RegisterComposite(std::string name, CompositeFactory factory);
    /// Null when no composite has that name.
    std::unique_ptr<IInputComposite> MakeComposite(std::string_view name) const;

    /// The input step.
    void Update();

private:
    friend class InputActionMap;

    void AddEnabled(InputActionMap& map);
    void RemoveEnabled(InputActionMap& map);

    struct Entry {
        InputActionMap* Map;
        std::shared_ptr<bool> Alive;
    };

    InputDevices _devices;
    std::map<std::string, CompositeFactory, std::less<>> _composites;
    std::vector<Entry> _enabled;
    /// Reused by each step, so that a maps enabled or disabled meanwhile do not disturb the walk.
    std::vector<Entry> _walk;
    /// Maps hold it weakly, so that one outliving the system forgets it instead of calling it.
    std::shared_ptr<InputSystem*> _self = std::make_shared<InputSystem*>(this);
};

}  // namespace Mitosa
