// The whole client with its real screens, on the virtual clock, for the tests of the screens' controllers: each
// test drives the shared models and presses what a player would, and reads the screens' models and canvases.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/client_fixture.h"
#include "engine/base/disposable.h"
#include "model/room/core_events.h"
#include "net/connector/server_connector_node.h"
#include "ui/manager/ui_base_controller.h"
#include "ui/manager/ui_manager_node.h"

namespace Mitosa::Screens::Testing {

using App::Testing::ClientFixture;
using UI::UIStateEnum;

class ScreensTest : public ClientFixture {
protected:
    ~ScreensTest() override {
        for (const DisposableHandle& handle : _watch) handle.Dispose();
    }

    /// Launches to the disconnected menu with no server and waits out the connector's own return to it, which
    /// would otherwise cut into a switch of the test's.
    void LaunchToQuietMenu() {
        LaunchToMenu(false);
        Frames(static_cast<int>(Net::ServerConnectorNode::kDisconnectedDelay / kFrame) + 10);
        ASSERT_TRUE(FramesUntil([&] { return States().CurrentState().IsReady; }));
        // Toasts are kept for the test to read.
        _watch.push_back(Shared<Model::CoreEvents>().GodVoice.Subscribe(
            [this](const std::string& text) { Toasts.push_back(text); }));
    }

    UI::UIManager& Screens() { return Root().GetNodeInChildren<UI::UIManagerNode>()->Manager(); }
    template <class Controller>
    Controller& Screen() {
        return *Screens().GetController<Controller>();
    }
    template <class Model>
    Model& ScreenModel() {
        return *Screens().GetModel<Model>();
    }
    /// A model or service of the root's container.
    template <class T>
    T& Shared() {
        return *Root().Resolve<T>();
    }

    /// Runs frames until the screen is in `state`.
    template <class Controller>
    bool Reach(UIStateEnum state) {
        return FramesUntil([&] { return Screen<Controller>().State() == state; });
    }

    /// Runs frames until `done` holds, for at most a minute of the machine's time: long enough for a local
    /// server to answer and for its room to fill.
    template <class Done>
    bool RunUntil(Done done) {
        return FramesUntil(done, std::chrono::seconds(60));
    }

    std::vector<std::string> Toasts;

private:
    std::vector<DisposableHandle> _watch;
};

}  // namespace Mitosa::Screens::Testing
