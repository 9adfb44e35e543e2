// Finds a screen's canvas template by its model's class name.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/base/disposable.h"
#include "engine/base/task.h"
#include "engine/scene/scene_object.h"
#include "ui/manager/ui_base_model.h"

namespace Mitosa::UI {

/// A loaded template: its root, which carries a `UICanvas`, or null; and what releases it (templates of this game
/// are never released).
using LoadedCanvas = std::pair<std::unique_ptr<SceneObject>, DisposableHandle>;

class IUICanvasProvider {
public:
    virtual ~IUICanvasProvider() = default;
    virtual Task<LoadedCanvas> LoadUITemplateAsync(const UIBaseModel& model) = 0;
    virtual Task<LoadedCanvas> LoadShutterTemplateAsync(const UIBaseModel& model) = 0;
};

/// "UICanvas/" (or "UIShutter/") and the model's class name with every "Model" taken out: UIMainMenuModel is
/// read from "UICanvas/UIMainMenu". A missing template, or one whose root has no `UICanvas`, is logged.
class UICanvasProvider final : public IUICanvasProvider {
public:
    Task<LoadedCanvas> LoadUITemplateAsync(const UIBaseModel& model) override;
    Task<LoadedCanvas> LoadShutterTemplateAsync(const UIBaseModel& model) override;

    static std::string TemplatePath(std::string_view folder, const UIBaseModel& model);

private:
    static Task<LoadedCanvas> Load(std::string path, std::string kind);
};

}  // namespace Mitosa::UI
