/*
 * Turns a model's type into an asset path, loads the template there and hands it back, or a null
 * root once the failure is logged.
 */
#include "ui/manager/ui_canvas_provider.h"

#include "engine/base/log.h"
#include "engine/base/type_name.h"
#include "engine/scene/template_loader.h"
#include "ui/manager/ui_canvas.h"

namespace Mitosa::UI {

namespace {

/// Where the screens' templates lie among the assets; the resource paths are named without it.
constexpr std::string_view kTemplatesFolder = "Templates/";

}  // namespace

std::string UICanvasProvider::TemplatePath(std::string_view folder, const UIBaseModel& model) {
    // Takes the type's short name and cuts each "Model" found from left to right, so a name
    // without it is used whole.
    std::string name(ShortTypeName(model.TargetType().FullName()));
    for (std::size_t at = name.find("Model"); at != std::string::npos; at = name.find("Model", at)) {
        name.erase(at, 5);
    }
    return std::string(folder) + "/" + name;
}

Task<LoadedCanvas> UICanvasProvider::LoadUITemplateAsync(const UIBaseModel& model) {
    return Load(TemplatePath("UICanvas", model), "Canvas");
}

Task<LoadedCanvas> UICanvasProvider::LoadShutterTemplateAsync(const UIBaseModel& model) {
    return Load(TemplatePath("UIShutter", model), "Shutter");
}

// Both strings come by value: the coroutine keeps its own copies, since the callers' temporaries
// are gone before the load ends.
Task<LoadedCanvas> UICanvasProvider::Load(std::string path, std::string kind) {
    TemplateResult result = co_await TemplateLoader::Current().LoadAsync(std::string(kTemplatesFolder) + path);
    // A root without a `UICanvas` is refused here because the manager uses that component
    // unchecked.
    if (!result.Root || !result.Root->GetComponent<UICanvas>()) {
        if (result.Error) Log::Error("{0}", result.Error->ToString());
        Log::Error("{0} {1} not found!", kind, path);
        co_return LoadedCanvas{nullptr, DisposableHandle()};
    }
    co_return LoadedCanvas{std::move(result.Root), DisposableHandle()};
}

}  // namespace Mitosa::UI
