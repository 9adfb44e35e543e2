// The whole client in one engine on the virtual clock, with its data in a folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "app/client.h"
#include "app/root_node.h"
#include "app/states/launch_states.h"
#include "core/gamestate/game_state_manager_node.h"
#include "engine/desktop/atlas_loader.h"
#include "engine/io/data_folder.h"
#include "engine/io/local_file_system.h"
#include "engine/io/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/render_types.h"
#include "engine/render/render_world.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "model/app/connection_settings.h"
#include "recording_screens.h"
#include "storage/system_info.h"
#include "support/files.h"
#include "support/log_watch.h"

namespace Mitosa::App::Testing {

/// What a client's engine is given before its scene is built, as the program gives it: the data folder and the
/// preferences in `folder`, an English device with no identifier, and the pictures of the loading screen, so that a
/// missing one is an error in the log. False, with the reason, when the pictures cannot be read.
inline bool ProvideClientServices(const std::filesystem::path& folder, LocalFileSystem& files, std::string& error) {
    Services::Provide(std::make_unique<DataFolder>(folder, files));
    Services::Provide(std::make_unique<Preferences>(files, Services::Get<DataFolder>()));
    Storage::SystemInfo& system = Services::Provide(std::make_unique<Storage::SystemInfo>());
    system.Language = "en";
    system.DeviceUniqueIdentifier.clear();
    RegisterRenderTypes();
    std::optional<Atlas> atlas = LoadAtlas("Sprites", 1.0f, error);
    if (!atlas) return false;
    RenderWorld::Current().SetAtlas(std::move(*atlas));
    return true;
}

class ClientFixture : public testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    ClientFixture() { StartEngine(); }
    ~ClientFixture() override { _engine.reset(); }

    /// A fresh engine whose data folder is `folder`, or the test's own folder.
    void StartEngine(const std::filesystem::path& folder = {}) {
        _engine = std::make_unique<Engine>(EngineOptions{.VirtualClock = true, .AssetsRoot = _assetsRoot});
        std::string error;
        ASSERT_TRUE(ProvideClientServices(folder.empty() ? _temp.Path() : folder, _files, error)) << error;
    }

    /// Adds the client to the scene; it starts at the next frame. Its screens are the real screen manager's, or a
    /// recording one's. It asks `serverList` for its servers; by default a port where nobody listens.
    App& Launch(bool recordScreens = true, std::string serverList = {}) {
        auto cameraObject = std::make_unique<SceneObject>("Main Camera");
        Camera& camera = cameraObject->AddComponent<Camera>();
        World::Current().Add(std::move(cameraObject));
        if (serverList.empty()) {
            serverList = "http://127.0.0.1:9/";
            ::Mitosa::Testing::AllowLog("The server list could not be fetched");
        }
        Services::Get<Model::ConnectionSettings>().ServerListBase = std::move(serverList);
        _app = &StartClient(camera);
        if (recordScreens) {
            auto screens = std::make_unique<RecordingScreens>();
            _screens = screens.get();
            _app->ScreenManagerOverride = std::move(screens);
        }
        return *_app;
    }

    /// Launches and runs frames until the disconnected menu is ready: at once with recorded screens, once the
    /// screens have played their opening with real ones.
    void LaunchToMenu(bool recordScreens = true) {
        Launch(recordScreens);
        ASSERT_TRUE(FramesUntil([&] { return States().CurrentState().Is<DisconnectedState>(); }));
        Frames(1);
        if (!recordScreens) ASSERT_TRUE(FramesUntil([&] { return States().CurrentState().IsReady; }));
        ASSERT_TRUE(States().CurrentState().IsReady);
    }

    void Frames(int count) { _engine->Step(kFrame, count); }

    /// Runs frames until `done` holds, for at most `deadline` of the machine's time: some start-up work, such as
    /// reading the string tables, runs on the thread pool.
    template <class Done>
    bool FramesUntil(Done done, std::chrono::seconds deadline = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + deadline;
        while (std::chrono::steady_clock::now() < end) {
            Frames(1);
            if (done()) return true;
            std::this_thread::yield();
        }
        return false;
    }

    RootNode& Root() { return *_app->Root(); }
    Core::GameStateManagerNode& States() { return *Root().GetNodeInChildren<Core::GameStateManagerNode>(); }
    const std::set<std::string>& OpenScreens() { return _screens->Open; }

    template <class T>
    bool IsOn() {
        return Root().GetNodeInChildren<T>()->State() == Core::NodeStateEnum::Active;
    }

    Mitosa::Testing::TempFolder _temp;
    /// Where the engines read their assets: empty for the game's own.
    std::filesystem::path _assetsRoot;
    LocalFileSystem _files;
    std::unique_ptr<Engine> _engine;
    App* _app = nullptr;
    RecordingScreens* _screens = nullptr;
};

}  // namespace Mitosa::App::Testing
