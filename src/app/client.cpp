#include "app/client.h"

#include <memory>

#include "app/loading_screen.h"
#include "app/states/app_states.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/time/time_tools.h"
#include "ui/manager/ui_root.h"

namespace Mitosa::App {

App& StartClient(Camera& camera) {
    Tools::TimeTools::RegisterCoreTimers();
    RegisterAppStates();

    const LoadingScreen loading = LoadingScreen::Build(camera);
    SceneObject& uiRoot = World::Current().Add(std::make_unique<SceneObject>("UIRoot"));
    uiRoot.AddComponent<UI::UIRoot>().Camera = &camera;

    auto object = std::make_unique<SceneObject>("App");
    App& app = object->AddComponent<App>();
    app.Ctx.UIRoot = &uiRoot;
    app.Ctx.UICamera = &camera.Owner();
    app.Ctx.WorldCamera = &camera.Owner();
    app.LoadingRoot = loading.Root;
    app.LoadingProgress = loading.Progress;
    World::Current().Add(std::move(object));
    return app;
}

}  // namespace Mitosa::App
