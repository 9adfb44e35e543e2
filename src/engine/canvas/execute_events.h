// Sending a pointer event to the handlers on an object, or on its nearest ancestor that has one.
#pragma once

#include <boost/container/small_vector.hpp>

#include <vector>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::ExecuteEvents {

inline bool IsLive(const Component* component) {
    return component && component->IsActiveAndEnabled() && !component->IsDestroying();
}

/// The nearest active object from `start` up (itself included) with a live `Handler`, or null.
template <class Handler>
SceneObject* FindHandler(SceneObject* start) {
    for (SceneObject* at = start; at; at = at->Parent()) {
        if (!at->ActiveInHierarchy()) continue;
        for (std::size_t i = 0; i < at->ComponentCount(); ++i) {
            Component& component = at->ComponentAt(i);
            if (dynamic_cast<Handler*>(&component) && IsLive(&component)) return at;
        }
    }
    return nullptr;
}

/// Calls `call(handler)` on every live `Handler` of `target`, in component order; false when it has none. The
/// receivers are fixed first, since a handler may add or remove components, and one that an earlier handler
/// disabled or destroyed is skipped.
template <class Handler, class Call>
bool Execute(SceneObject* target, Call call) {
    if (!target) return false;
    // Sent every frame to the selected object, so the usual few receivers must not cost an allocation.
    boost::container::small_vector<Handle<Component>, 8> receivers;
    for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
        Component& component = target->ComponentAt(i);
        if (dynamic_cast<Handler*>(&component) && IsLive(&component)) receivers.emplace_back(&component);
    }
    for (const Handle<Component>& receiver : receivers) {
        Component* component = receiver.Get();
        if (!IsLive(component)) continue;
        Handler* handler = dynamic_cast<Handler*>(component);
        CallGuarded([&] { call(*handler); });
    }
    return !receivers.empty();
}

/// `Execute` on the nearest handling object from `start` up; that object, or null.
template <class Handler, class Call>
SceneObject* ExecuteHierarchy(SceneObject* start, Call call) {
    SceneObject* target = FindHandler<Handler>(start);
    if (target) Execute<Handler>(target, call);
    return target;
}

}  // namespace Mitosa::ExecuteEvents
