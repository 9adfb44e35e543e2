// The scene component through which the frame loop drives the network manager.
#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace Mitosa::Net {

/// Raises `OnUpdate` each frame, `OnFixedUpdate` each fixed step and `OnLateUpdate` after the frame's updates. It
/// holds no reference to what it drives: the subscribers end their subscriptions when they go.
class NetworkManagerRunner : public Component {
public:
    Event<> OnUpdate;
    Event<> OnFixedUpdate;
    Event<> OnLateUpdate;

    REFLECT_CLASS(NetworkManagerRunner, (Component), (), (), ())

protected:
    void Update() override { OnUpdate.Raise(); }
    void FixedUpdate() override { OnFixedUpdate.Raise(); }
    void LateUpdate() override { OnLateUpdate.Raise(); }
};

}  // namespace Mitosa::Net
