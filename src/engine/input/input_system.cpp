/*
 * Runs the input step of the frame loop: devices are latched first, so that the enabled maps
 * updated after them work from one latched state. The constructor hooks the step and registers the
 * built-in composite and the on-screen components. Maps enter and leave the enabled list through
 * `AddEnabled` and `RemoveEnabled`, and the step walks a copy of that list.
 */
#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/base/services.h"
#include "engine/input/input_action_map.h"
#include "engine/input/on_screen_control.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_types.h"

namespace Mitosa {

InputSystem::InputSystem() {
    RegisterComposite(std::string(Vector2Composite::kName), [] { return std::make_unique<Vector2Composite>(); });
    FrameLoop::Current().SetHook(LoopSteps::Input, [this] { Update(); });
    SceneTypes& types = SceneTypes::Current();
    types.RegisterComponent<OnScreenControl>();
    types.RegisterComponent<OnScreenButton>();
    types.RegisterComponent<OnScreenStick>();
}

InputSystem::~InputSystem() {
    // The hook captures `this`, so it must be cleared before the system goes; the loop is looked
    // up with `Find` because it may already be gone.
    if (FrameLoop* loop = Services::Find<FrameLoop>()) loop->SetHook(LoopSteps::Input, {});
}

InputSystem& InputSystem::Current() {
    return Services::Get<InputSystem>();
}

void InputSystem::RegisterComposite(std::string name, CompositeFactory factory) {
    _composites[std::move(name)] = std::move(factory);
}

std::unique_ptr<IInputComposite> InputSystem::MakeComposite(std::string_view name) const {
    const auto found = _composites.find(name);
    return found == _composites.end() ? nullptr : found->second();
}

void InputSystem::AddEnabled(InputActionMap& map) {
    _enabled.push_back({&map, map._alive});
}

void InputSystem::RemoveEnabled(InputActionMap& map) {
    std::erase_if(_enabled, [&](const Entry& entry) { return entry.Map == &map; });
}

void InputSystem::Update() {
    _devices.Latch();
    _walk.assign(_enabled.begin(), _enabled.end());
    for (const Entry& entry : _walk) {
        // `Alive` is tested before `Map` is touched: a map updated earlier in this walk may have
        // destroyed this one, leaving the copied pointer dangling.
        if (*entry.Alive && entry.Map->Enabled()) entry.Map->Update();
    }
    // Let go of the maps' liveness flags until the next step.
    _walk.clear();
}

}  // namespace Mitosa
