#include "idle_menu.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/client.h"
#include "app/main_camera.h"
#include "app/root_node.h"
#include "app/states/menu_states.h"
#include "core/gamestate/game_state_manager_node.h"
#include "crowded_room.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/desktop/atlas_loader.h"
#include "engine/io/data_folder.h"
#include "engine/io/local_file_system.h"
#include "engine/io/preferences.h"
#include "engine/render/render_types.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "model/app/connection_settings.h"
#include "model/room/room_model.h"
#include "storage/system_info.h"

namespace Mitosa::Bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 60.0;
/// Long enough for every screen to finish its opening and the first ping to have come back.
constexpr int kWarmUpFrames = 300;
constexpr int kMeasuredFrames = 1200;
constexpr auto kSetUpDeadline = std::chrono::seconds(60);

/// The room with nobody and nothing on its board but the client itself.
constexpr CrowdedRoomSettings kEmptyBoard{
    .Players = 1, .PlayerCells = 0, .OwnCells = 0, .Viruses = 0, .Mass = 0, .Pellets = 0};

/// A folder of its own for the client's saved data, removed with the object.
class DataScratch {
public:
    DataScratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mitosa-bench-menu-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) _path = pattern;
    }
    ~DataScratch() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    DataScratch(const DataScratch&) = delete;
    DataScratch& operator=(const DataScratch&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

class IdleMenu {
public:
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
        Services::Provide(std::make_unique<DataFolder>(_scratch.Path(), _files));
        Services::Provide(std::make_unique<Preferences>(_files, Services::Get<DataFolder>()));
        Storage::SystemInfo& system = Services::Provide(std::make_unique<Storage::SystemInfo>());
        system.Language = "en";
        Screen::Current().Report({1280, 720}, 1.0f);
        RegisterRenderTypes();
        std::string error;
        std::optional<Atlas> atlas = LoadAtlas("Sprites", 1.0f, error);
        if (!atlas) {
            Fail(error);
            return false;
        }
        RenderWorld::Current().SetAtlas(std::move(*atlas));
        Camera& camera = App::BuildMainCamera();
        Services::Get<Model::ConnectionSettings>().ServerListBase = _room.ServerListUrl();
        _app = &App::StartClient(camera);
        return true;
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
        _room.Poll();
        const auto start = Clock::now();
        _engine->Step(kFrameSeconds);
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }

    Model::RoomModel& Room() { return *_app->Root()->RoomModel; }
    Core::GameStateManagerNode& States() { return *_app->Root()->GetNodeInChildren<Core::GameStateManagerNode>(); }

    DataScratch _scratch;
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
