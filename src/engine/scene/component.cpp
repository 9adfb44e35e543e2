/*
 * Switches a component on and off and keeps its routines. `SetEnabled` records the flag, and calls
 * into the scene object when that object is active and the component has awoken. Routines sit in a
 * list that owns their tasks; finished ones may linger there until a later start sweeps them out,
 * so counting filters them.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "engine/base/services.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tick_lists.h"

namespace Mitosa {

Component::Component(const Component& other) : Object(other), _enabled(other._enabled) {}

Component::~Component() {
    // `Find` can give null, and then there is no list to leave.
    if (auto* lists = Services::Find<TickLists>()) lists->Remove(*this);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_owner || !_owner->ActiveInHierarchy() || !_awoken) return;
    if (enabled && !_live) {
        SceneObject::Enable(*this);
    } else if (!enabled && _live) {
        SceneObject::Disable(*this);
    }
}

RoutineId Component::StartRoutine(Task<> routine) {
    std::erase_if(_routines, [](const Routine& entry) { return entry.Running.IsCompleted(); });
    // A routine that finished before its first wait is not stored, and 0 says so; the first real
    // id is 1 because the counter is raised before use.
    if (routine.IsCompleted()) {
        routine = {};
        return 0;
    }
    const RoutineId id = ++_lastRoutine;
    _routines.push_back({id, std::move(routine)});
    return id;
}

void Component::StopRoutine(RoutineId id) {
    for (auto& entry : _routines) {
        if (entry.Id == id) entry.Running.Reset();
    }
    std::erase_if(_routines, [](const Routine& entry) { return !entry.Running.IsValid(); });
}

void Component::StopAllRoutines() {
    // A routine may stop the others while it is being stopped: take the list first.
    std::vector<Routine> stopping = std::move(_routines);
    _routines.clear();
    stopping.clear();
}

int Component::RunningRoutineCount() const {
    return static_cast<int>(std::ranges::count_if(
        _routines, [](const Routine& entry) { return entry.Running.IsValid() && !entry.Running.IsCompleted(); }));
}

}  // namespace Mitosa
