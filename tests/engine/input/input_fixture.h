// An engine on the virtual clock with its input system, and a listener that writes down what it is told.
#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input_action_set.h"
#include "engine/input/input_system.h"
#include "engine/scene/engine.h"

namespace Mitosa::Testing {

inline const char* PhaseName(InputActionPhase phase) {
    switch (phase) {
        case InputActionPhase::Disabled:
            return "Disabled";
        case InputActionPhase::Waiting:
            return "Waiting";
        case InputActionPhase::Started:
            return "Started";
        case InputActionPhase::Performed:
            return "Performed";
        case InputActionPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

/// Writes "Action.Phase" for every notification, and runs `Then` after writing.
class Recording : public IInputActionListener {
public:
    std::vector<std::string> Heard;
    std::function<void(const InputActionContext&)> Then;

    void OnAction(const InputActionContext& context) override {
        Heard.push_back(fmt::format("{}.{}", context.Action().Name(), PhaseName(context.Phase())));
        if (Then) Then(context);
    }
    /// What was heard since the last call.
    std::vector<std::string> Take() { return std::exchange(Heard, {}); }
};

class InputTest : public testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    void Frame(int count = 1) { _engine.Step(kFrame, count); }
    InputDevices& Feed() { return InputSystem::Current().Devices(); }

    /// Loads a set that the test wrote, failing the test when it does not load.
    std::unique_ptr<InputActionSet> Load(std::string_view json) {
        InputSetResult result = InputActionSet::Load(json);
        EXPECT_TRUE(result.Ok()) << result.Error;
        return std::move(result.Set);
    }

    Engine _engine{EngineOptions{.VirtualClock = true}};
};

}  // namespace Mitosa::Testing
