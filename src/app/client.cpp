#include "app/client.h"

#include <memory>

#include "app/loading_screen.h"
#include "app/states/app_states.h"
#include "battle/battle_types.h"
#include "battle/cells/camera_world_raycaster.h"
#include "battle/input/input_sets.h"
#include "binding/binding_types.h"
#include "engine/base/services.h"
#include "engine/canvas/canvas_types.h"
#include "engine/localization/localization_settings.h"
#include "engine/render/render_types.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/world.h"
#include "foundation/time/time_tools.h"
#include "foundation/toolkit_types.h"
#include "model/app/connection_settings.h"
#include "model/config/game_config.h"
#include "model/room/ui_resolution_helper.h"
#include "net/manager/network_manager.h"
#include "net/manager/network_manager_service.h"
#include "net/processors/register_packet_processors.h"
#include "net/server_list/server_list_settings.h"
#include "net/web/web_settings.h"
#include "screens/screens.h"
#include "services/platform_config.h"
#include "ui/manager/ui_canvas_bindings.h"
#include "ui/manager/ui_root.h"

namespace Mitosa::App {

App& StartClient(Camera& camera) {
    Tools::TimeTools::RegisterCoreTimers();
    RegisterAppStates();
    Battle::RegisterPointerComposite();
    Model::RegisterGameConfigTypes(SceneTypes::Current());
    Platform::RegisterServicesTypes(SceneTypes::Current());
    // The screens' templates name these components.
    RegisterRenderTypes();
    RegisterCanvasTypes();
    Tools::RegisterToolkitTypes();
    Binding::RegisterBindingTypes();
    UI::RegisterUITypes();
    Battle::RegisterBattleTypes(SceneTypes::Current());
    UI::RegisterScreens();
    // The screens and the application events follow the screen's size and safe area from the first frame on.
    Model::UIResolutionHelper::Current().Initialize();
    // The command line's choices reach the server list and every web request from here.
    const auto& connection = Services::Get<Model::ConnectionSettings>();
    Services::Get<Net::ServerListSettings>().Endpoint = connection.ServerListBase;
    Services::Get<Net::WebSettings>().CaFile = connection.CaFile.string();
    Net::ProvideNetworkManager();
    Net::RegisterPacketProcessors();
    UI::RegisterScreenPacketProcessors();

    // The string tables are read while the tree starts, so that the first language is set without waiting for them.
    FireAndForget(LocalizationSettings::Current().InitializeAsync());

    const LoadingScreen loading = LoadingScreen::Build(camera);
    SceneObject& uiRoot = World::Current().Add(std::make_unique<SceneObject>("UIRoot"));
    uiRoot.AddComponent<UI::UIRoot>().Camera = &camera;

    auto object = std::make_unique<SceneObject>("App");
    App& app = object->AddComponent<App>();
    app.Ctx.UIRoot = &uiRoot;
    app.Ctx.UICamera = &camera.Owner();
    app.Ctx.WorldCamera = &camera.Owner();
    // The cells and the food read what the world camera shows from here.
    camera.Owner().GetOrAddComponent<Battle::CameraWorldRaycaster>();
    app.LoadingRoot = loading.Root;
    app.LoadingProgress = loading.Progress;
    World::Current().Add(std::move(object));
    return app;
}

}  // namespace Mitosa::App
