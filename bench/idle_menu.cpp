/*
 * Times frames of the whole client while it sits in the main menu, against a room served in the
 * same process. Each run makes its own room, scratch folder and engine, starts the client and
 * steps frames until the menu is ready. It then discards a warm-up and takes the median of the
 * frames after it. Failures are logged and reported as -1, which no real frame time can be.
 */
#include "idle_menu.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/root_node.h"
#include "app/states/menu_states.h"
#include "bench_client.h"
#include "core/gamestate/game_state_manager_node.h"
#include "crowded_room.h"
#include "engine/base/log.h"
#include "engine/io/local_file_system.h"
#include "engine/scene/engine.h"
#include "model/room/room_model.h"

namespace Mitosa::Bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 60.0;
/// Long enough for every screen to finish its opening and the first ping to have come back.
constexpr int kWarmUpFrames = 300;
constexpr int kMeasuredFrames = 1200;
// Real time, not the virtual clock's: connecting waits on other threads, however many frames are
// stepped meanwhile.
constexpr auto kSetUpDeadline = std::chrono::seconds(60);

/// The room with nobody and nothing on its board but the client itself.
constexpr CrowdedRoomSettings kEmptyBoard{
    .Players = 1, .PlayerCells = 0, .OwnCells = 0, .Viruses = 0, .Mass = 0, .Pellets = 0};

class IdleMenu {
public:
    // The engine is a local, so on every return it ends before the scratch folder, the files and
    // the room, which are members and which the client was started with.
    std::optional<double> Measure() {
        if (_scratch.Path().empty()) return Fail("no scratch folder");
        Engine engine(EngineOptions{.VirtualClock = true});
        _engine = &engine;
        if (!StartClient()) return std::nullopt;

        if (!FramesUntil([&] {
                const auto& state = States().CurrentState();
                return Room().IsConnected() && state.Is<App::MainMenuState>() && state.IsReady;
            })) {
            return Fail("the client did not reach the menu of the empty room");
        }
        for (int frame = 0; frame < kWarmUpFrames; ++frame) Frame();

        std::vector<double> times;
        times.reserve(kMeasuredFrames);
        for (int frame = 0; frame < kMeasuredFrames; ++frame) times.push_back(Frame());
        // Read while the engine still exists. A run that ends outside the menu is thrown away
        // whole, since its samples may belong to another screen.
        const bool stayed = States().CurrentState().Is<App::MainMenuState>();
        _engine = nullptr;
        if (!stayed) return Fail("the client left the menu while it was measured");
        return Median(std::move(times));
    }

private:
    static std::optional<double> Fail(std::string_view why) {
        Log::Error("idle menu: {}", why);
        return std::nullopt;
    }

    bool StartClient() {
        std::string error;
        _app = StartBenchClient(_scratch.Path(), _files, _room.ServerListUrl(), error);
        // Called for its log line alone; Measure returns the empty result itself.
        if (!_app) Fail(error);
        return _app != nullptr;
    }

    template <class Done>
    bool FramesUntil(Done done) {
        const auto end = Clock::now() + kSetUpDeadline;
        while (Clock::now() < end) {
            Frame();
            if (done()) return true;
            // The server list and the room's bytes come from other threads.
            std::this_thread::yield();
        }
        return false;
    }

    /// One frame of the game's time, in microseconds; the room answers what the client sent first.
    double Frame() {
        // Polled before the clock is read, so what the room does in this call stays out of the
        // sample.
        _room.Poll();
        const auto start = Clock::now();
        _engine->Step(kFrameSeconds);
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }

    Model::RoomModel& Room() { return *_app->Root()->RoomModel; }
    Core::GameStateManagerNode& States() { return *_app->Root()->GetNodeInChildren<Core::GameStateManagerNode>(); }

    ScratchFolder _scratch;
    LocalFileSystem _files;
    CrowdedRoom _room{kEmptyBoard};
    Engine* _engine = nullptr;
    App::App* _app = nullptr;
};

}  // namespace

void AddIdleMenu(Measurements& measurements) {
    measurements.Add("menu_frame_us", [] { return IdleMenu().Measure().value_or(-1.0); });
}

}  // namespace Mitosa::Bench
