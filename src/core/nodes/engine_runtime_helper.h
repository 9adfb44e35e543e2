// The scene component through which the frame loop drives a node tree.
#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace Mitosa::Core::Helpers {

/// Raises `OnUpdate` from the engine's per-frame callback and `OnFixedUpdate` from its fixed-step callback. A
/// handler that throws is logged and the others still run.
class EngineRuntimeHelper : public Component {
public:
    Event<> OnUpdate;
    Event<> OnFixedUpdate;

    REFLECT_CLASS(EngineRuntimeHelper, (Component), (), (), ())

protected:
    void Update() override { OnUpdate.Raise(); }
    void FixedUpdate() override { OnFixedUpdate.Raise(); }
};

}  // namespace Mitosa::Core::Helpers
