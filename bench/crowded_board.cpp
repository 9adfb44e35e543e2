#include "crowded_board.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "allocation_count/allocation_count.h"
#include "app/root_node.h"
#include "app/states/battle_states.h"
#include "app/states/menu_states.h"
#include "battle/food/food_controller_node.h"
#include "bench_client.h"
#include "core/gamestate/game_state_manager_node.h"
#include "crowded_room.h"
#include "engine/base/frame_scheduler.h"
#include "engine/base/log.h"
#include "engine/io/local_file_system.h"
#include "engine/render/render_world.h"
#include "engine/scene/engine.h"
#include "model/room/room_model.h"

namespace Mitosa::Bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 60.0;
/// A move frame every third frame: 20 a second.
constexpr int kFramesPerStep = 3;
/// Long enough for the pools to fill, every pellet to come onto the board and the camera to settle.
constexpr int kWarmUpFrames = 900;
constexpr int kMeasuredFrames = 1800;
/// How long the board may take to switch to the battle once its player is in play.
constexpr int kBoardSwitchFrames = 60;
/// How long the machine may take for the log-in, or for a frame's bytes to come through.
constexpr auto kSetUpDeadline = std::chrono::seconds(60);
constexpr auto kDeliveryDeadline = std::chrono::seconds(5);

struct Figures {
    double MedianMicroseconds = 0;
    double P99Microseconds = 0;
    double Allocations = 0;
    double DrawCalls = 0;
};

class CrowdedBoard {
public:
    explicit CrowdedBoard(CrowdedRoomSettings settings = {}) : _room(settings) {}

    std::optional<Figures> Measure() {
        if (_scratch.Path().empty()) return Fail("no scratch folder");
        Engine engine(EngineOptions{.VirtualClock = true});
        if (!StartClient()) return std::nullopt;
        _engine = &engine;

        if (!FramesUntil([&] { return Room().IsConnected() && States().CurrentState().Is<App::MainMenuState>(); })) {
            return Fail("the client did not reach the menu of the crowded room");
        }
        _room.EnterPlay();
        if (!FramesUntil([&] { return Room().IsPlaying(); })) return Fail("the client's player did not enter play");
        // The board switches to the battle when its player comes into play; a client whose board does not yet is
        // switched as the board would.
        for (int frame = 0; frame < kBoardSwitchFrames && !States().CurrentState().Is<App::BattleState>(); ++frame) {
            if (!Frame()) return std::nullopt;
        }
        if (!States().CurrentState().Is<App::BattleState>()) States().Reset<App::BattleState>();
        if (!FramesUntil([&] { return States().CurrentState().Is<App::BattleState>(); })) {
            return Fail("the client did not enter play");
        }
        for (int frame = 0; frame < kWarmUpFrames; ++frame) {
            if (!Frame()) return std::nullopt;
        }
        const auto* food = _app->Root()->GetNodeInChildren<Battle::FoodControllerNode>();
        if (food->QueuedCount() != 0) return Fail("pellets still wait to come onto the board");

        std::vector<double> times;
        std::vector<std::uint64_t> allocations;
        times.reserve(kMeasuredFrames);
        allocations.reserve(kMeasuredFrames);
        std::size_t drawCalls = 0;
        for (int frame = 0; frame < kMeasuredFrames; ++frame) {
            double microseconds = 0;
            std::uint64_t allocated = 0;
            if (!Frame(&microseconds, &allocated)) return std::nullopt;
            times.push_back(microseconds);
            allocations.push_back(allocated);
            drawCalls = std::max(drawCalls, RenderWorld::Current().Frame().Batches.size());
        }
        _engine = nullptr;

        std::vector<std::size_t> order(times.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::ranges::sort(order, [&](std::size_t a, std::size_t b) { return times[a] < times[b]; });
        const std::size_t median = order[order.size() / 2];
        const std::size_t p99 = order[order.size() * 99 / 100];
        return Figures{.MedianMicroseconds = times[median],
                       .P99Microseconds = times[p99],
                       .Allocations = static_cast<double>(allocations[median]),
                       .DrawCalls = static_cast<double>(drawCalls)};
    }

private:
    static std::optional<Figures> Fail(std::string_view why) {
        Log::Error("crowded board: {}", why);
        return std::nullopt;
    }

    bool StartClient() {
        std::string error;
        // The program's own camera, which the battle zooms fully out over the own cells, spread wide.
        _app = StartBenchClient(_scratch.Path(), _files, _room.ServerListUrl(), error);
        if (!_app) Fail(error);
        return _app != nullptr;
    }

    /// Runs frames until `done` holds or the machine's deadline passes.
    template <class Done>
    bool FramesUntil(Done done) {
        const auto end = Clock::now() + kSetUpDeadline;
        while (Clock::now() < end) {
            if (!Frame()) return false;
            if (done()) return true;
            // The server list comes from another thread.
            std::this_thread::yield();
        }
        return false;
    }

    /// One frame of the game's time; every third one the room moves on first and the frame waits until its bytes
    /// are on the client's side, ready for the drain.
    bool Frame(double* microseconds = nullptr, std::uint64_t* allocated = nullptr) {
        _room.Poll();
        if (_frame++ % kFramesPerStep == 0 && _room.LoggedIn()) {
            _room.Step();
            const auto end = Clock::now() + kDeliveryDeadline;
            while (!_room.Delivered() || FrameScheduler::Current().PostedCount() == 0) {
                if (Clock::now() > end) {
                    Fail("a move frame did not come through");
                    return false;
                }
                std::this_thread::yield();
            }
        }
        const std::uint64_t allocationsBefore = ThreadAllocations();
        const auto start = Clock::now();
        _engine->Step(kFrameSeconds);
        const auto stop = Clock::now();
        if (microseconds) *microseconds = std::chrono::duration<double, std::micro>(stop - start).count();
        if (allocated) *allocated = ThreadAllocations() - allocationsBefore;
        return true;
    }

    Model::RoomModel& Room() { return *_app->Root()->RoomModel; }
    Core::GameStateManagerNode& States() { return *_app->Root()->GetNodeInChildren<Core::GameStateManagerNode>(); }

    ScratchFolder _scratch;
    LocalFileSystem _files;
    CrowdedRoom _room;
    Engine* _engine = nullptr;
    App::App* _app = nullptr;
    std::int64_t _frame = 0;
};

/// Half the players and objects on half the board's area: the same density, and the same crowd in view once the
/// camera has zoomed out over the own cells.
CrowdedRoomSettings Halved(CrowdedRoomSettings settings) {
    settings.BoardSize /= std::sqrt(2.0f);
    settings.Players /= 2;
    settings.PlayerCells /= 2;
    settings.Viruses /= 2;
    settings.Mass /= 2;
    settings.Pellets /= 2;
    return settings;
}

}  // namespace

void AddCrowdedBoard(Measurements& measurements) {
    // Measured once, at the first of the four figures that is asked for; a failed run gives -1 for each.
    struct Run {
        bool Done = false;
        std::optional<Figures> Result;
    };
    auto run = std::make_shared<Run>();
    const auto figure = [run](double Figures::* field) {
        return [run, field] {
            if (!run->Done) {
                run->Result = CrowdedBoard().Measure();
                run->Done = true;
            }
            return run->Result ? (*run->Result).*field : -1.0;
        };
    };
    measurements.Add("crowded_frame_us", figure(&Figures::MedianMicroseconds));
    measurements.Add("crowded_frame_p99_us", figure(&Figures::P99Microseconds));
    measurements.Add("crowded_allocations", figure(&Figures::Allocations));
    measurements.Add("crowded_draw_calls", figure(&Figures::DrawCalls));
    // The crowded board is nearly as wide as positions can be sent, so a board of twice its area cannot be served:
    // the doubling is measured one step down, from half the crowd to the whole of it, each in a run of its own.
    measurements.Add("half_frame_us", [] {
        const std::optional<Figures> figures = CrowdedBoard(Halved(CrowdedRoomSettings{})).Measure();
        return figures ? figures->MedianMicroseconds : -1.0;
    });
    measurements.Add("double_frame_us", [] {
        const std::optional<Figures> figures = CrowdedBoard(CrowdedRoomSettings{}).Measure();
        return figures ? figures->MedianMicroseconds : -1.0;
    });
}

}  // namespace Mitosa::Bench
