// Feeds arbitrary text to the template reader, with every component type of the game registered, as the shipped
// templates are read. A template either builds or is refused with an error naming its file and line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/states/app_states.h"
#include "battle/battle_types.h"
#include "battle/input/input_sets.h"
#include "binding/binding_types.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas_types.h"
#include "engine/render/render_types.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/template_loader.h"
#include "foundation/time/time_tools.h"
#include "model/config/game_config.h"
#include "screens/screens.h"
#include "ui/manager/ui_canvas_bindings.h"

namespace {

using namespace Mitosa;

Engine& FuzzEngine() {
    static Engine* engine = [] {
        Log::SetSink([](LogLevel, std::string_view) {});
        auto* made = new Engine(EngineOptions{.VirtualClock = true});
        Tools::TimeTools::RegisterCoreTimers();
        App::RegisterAppStates();
        Battle::RegisterPointerComposite();
        Model::RegisterGameConfigTypes(SceneTypes::Current());
        RegisterRenderTypes();
        RegisterCanvasTypes();
        Binding::RegisterBindingTypes();
        UI::RegisterUITypes();
        Battle::RegisterBattleTypes(SceneTypes::Current());
        UI::RegisterScreens();
        return made;
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)FuzzEngine();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TemplateResult result = TemplateLoader::Current().Build(text, "Fuzz.xml");
    if (result.Root && result.Error) std::abort();
    if (!result.Root && !result.Error) std::abort();
    return 0;
}
