// An engine on the virtual clock, stepped in frames of 20 ms, with a component that writes down its hooks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace Mitosa::Testing {

class SceneTest : public testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    void Frame(int count = 1) { _engine.Step(kFrame, count); }
    World& world() { return World::Current(); }

    /// Declared before the engine, whose end runs hooks that write here.
    std::vector<std::string> _log;
    Engine _engine{EngineOptions{.VirtualClock = true}};
};

/// Writes "<name>.<hook>" for every hook.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& log, std::string name) : _log(&log), _name(std::move(name)) {}

    std::function<void(Recorder&)> OnAwake;
    std::function<void(Recorder&)> OnUpdate;

protected:
    void Awake() override {
        Write("Awake");
        if (OnAwake) OnAwake(*this);
    }
    void OnEnable() override { Write("OnEnable"); }
    void OnDisable() override { Write("OnDisable"); }
    void Start() override { Write("Start"); }
    void Update() override {
        Write("Update");
        if (OnUpdate) OnUpdate(*this);
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void FixedUpdate() override { Write("FixedUpdate"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnChildrenChanged() override { Write("OnChildrenChanged"); }
    void OnApplicationQuit() override { Write("OnApplicationQuit"); }

private:
    void Write(const char* hook) { _log->push_back(_name + "." + hook); }
    std::vector<std::string>* _log;
    std::string _name;
};

}  // namespace Mitosa::Testing
