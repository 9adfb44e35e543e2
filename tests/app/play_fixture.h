// The whole client playing on the local server in the same process, as fast as the server's board moves: each
// frame steps the game's clock by the time that passed on the machine's, since the board runs on that clock.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/states/battle_states.h"
#include "app/states/menu_states.h"
#include "client_fixture.h"
#include "devserver/dev_server.h"
#include "engine/base/services.h"
#include "engine/input/input_devices.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "model/room/camera_models.h"
#include "model/room/core_events.h"
#include "model/room/network_model.h"
#include "model/room/room_model.h"
#include "net/manager/network_manager_api.h"
#include "screens/menu/ui_main_menu_buttons.h"
#include "ui/manager/ui_base_controller.h"
#include "ui/manager/ui_manager_node.h"

namespace Mitosa::App::Testing {

using namespace std::chrono_literals;

class PlayFixture : public ClientFixture {
protected:
    /// A frame that took the machine longer than this steps the game by this much: the engine runs at most five
    /// physics steps a frame, so a longer frame would lose the rest anyway.
    static constexpr double kLongestFrame = 0.1;

    ~PlayFixture() override {
        // The client ends before the servers, as a player's would.
        _engine.reset();
        _server.reset();
    }

    void StartServer(DevServer::ServerOptions options) {
        _server = std::make_unique<DevServer::DevServer>(options);
        _server->Start();
    }

    /// Launches the client with its real screens against the server's list, and plays until it is in the room
    /// with the menu's button bar open.
    void LaunchOnline() {
        Launch(false, _server->ServerListUrl());
        ASSERT_TRUE(PlayUntil([&] {
            return Room().IsConnected() && States().CurrentState().Is<MainMenuState>() &&
                   States().CurrentState().IsReady &&
                   Screens().GetController<UI::UIMainMenuButtonsController>()->State() == UI::UIStateEnum::Opened;
        })) << "never got into a room with the menu open";
    }

    UI::UIManager& Screens() { return Root().GetNodeInChildren<UI::UIManagerNode>()->Manager(); }
    /// The menu's button bar, as its buttons reach it.
    UI::UIMainMenuButtonsModel& MenuButtons() { return *Screens().GetModel<UI::UIMainMenuButtonsModel>(); }

    /// Runs frames until `done` holds, for at most `deadline` of the machine's time. Each frame steps the game by
    /// the time the last one took, so that the client keeps pace with the server.
    template <class Done>
    bool PlayUntil(Done done, std::chrono::seconds deadline = 30s) {
        const auto end = std::chrono::steady_clock::now() + deadline;
        if (!_lastFrame) _lastFrame = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() < end) {
            PlayFrame();
            if (done()) return true;
            std::this_thread::yield();
        }
        return false;
    }

    /// Plays on for `seconds` of the game's time.
    void PlayFor(double seconds) {
        const double until = FrameTime::Current().Time + seconds;
        PlayUntil([&] { return FrameTime::Current().Time >= until; }, 60s);
    }

    /// One frame, of the time since the last one; gives the game's time step.
    double PlayFrame() {
        const auto now = std::chrono::steady_clock::now();
        const double elapsed = std::chrono::duration<double>(now - _lastFrame.value_or(now)).count();
        _lastFrame = now;
        const double step = std::clamp(elapsed, 0.0, kLongestFrame);
        _engine->Step(step);
        _slowestFrame = std::max(_slowestFrame, std::chrono::steady_clock::now() - now);
        return step;
    }

    /// Plays until the server has announced `text`: a scripted server announces something after the frames that a
    /// test means to have arrived.
    bool PlayUntilAnnounced(const std::string& text) {
        bool heard = false;
        const DisposableHandle listening = Root().Resolve<Model::CoreEvents>()->GodVoice.Subscribe(
            [&](const std::string& said) { heard |= said == text; });
        const bool arrived = PlayUntil([&] { return heard; });
        listening.Dispose();
        return arrived;
    }

    Net::INetworkManager& Network() { return *Services::Find<Net::INetworkManager>(); }
    Model::RoomModel& Room() { return *Root().RoomModel; }
    InputDevices& Input() { return InputDevices::Current(); }
    Camera& BattleCamera() { return *Root().Resolve<Model::CameraModel>()->BattleCamera.Get()->GetComponent<Camera>(); }

    /// The own cells' server positions, weighted by mass, and their total mass.
    Vector2 OwnServerCentre() const {
        Vector2 sum{0.0f, 0.0f};
        float mass = 0.0f;
        for (const auto& cell : _app->Root()->RoomModel->Actor.Parts()) {
            const auto weight = static_cast<float>(std::max(cell->Mass().Value(), 1));
            sum += cell->Position() * weight;
            mass += weight;
        }
        return mass > 0.0f ? sum / mass : sum;
    }
    int OwnMass() const {
        int mass = 0;
        for (const auto& cell : _app->Root()->RoomModel->Actor.Parts()) mass += cell->Mass().Value();
        return mass;
    }
    int OwnCells() const { return _app->Root()->RoomModel->Actor.CellCount(); }

    /// The player of that name in the room, or none.
    std::optional<std::int32_t> PlayerNamed(const std::string& name) {
        for (const auto& [id, player] : Room().Players) {
            if (player->Name == name) return id;
        }
        return std::nullopt;
    }

    /// Holds the mouse where it steers along `direction` at full speed: a quarter of the screen's height from its
    /// centre. It arrives from a pixel away, as a real mouse moves: a mouse that reports no motion tells the game
    /// nothing, and so does its very first report.
    void PointMouse(Vector2 direction) {
        const Vector2 centre{Screen::Current().Width() * 0.5f, Screen::Current().Height() * 0.5f};
        const float length = std::hypot(direction.x, direction.y);
        const Vector2 unit = length > 0.0f ? direction / length : Vector2(0.0f, 0.0f);
        const Vector2 at = centre + unit * (Screen::Current().Height() * 0.25f);
        Input().MouseMoved(at + Vector2(1.0f, 0.0f));
        Input().MouseMoved(at);
    }

    std::unique_ptr<DevServer::DevServer> _server;
    std::optional<std::chrono::steady_clock::time_point> _lastFrame;
    /// The longest that the machine took for a frame, for a test to reset and read.
    std::chrono::steady_clock::duration _slowestFrame{};
};

}  // namespace Mitosa::App::Testing
