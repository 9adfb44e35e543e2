// The component at the root of every screen template: it follows its model's state and forwards binding lookups.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "binding/binding_target.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "foundation/rx/composite_disposable.h"
#include "ui/manager/ui_base_model.h"
#include "ui/manager/ui_sound.h"

namespace Mitosa {
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
}  // namespace Mitosa

namespace Mitosa::UI {

enum class CanvasSoundsEnum : std::int32_t { None = 0, WindowOpen = 1, WindowClose = 2 };
REFLECT_ENUM(CanvasSoundsEnum, None, WindowOpen, WindowClose)

struct CanvasSoundsHelper {
    static UISoundsEnum ToUISound(CanvasSoundsEnum sound);
};

struct CanvasSoundData {
    CanvasSoundsEnum Sound = CanvasSoundsEnum::None;
    /// Made on first use, with the sound mapped from `Sound` each time.
    const UISoundData& GetData();

private:
    std::optional<UISoundData> _data;
};

/// Needs a `Canvas` and a `CanvasGroup` on its object; a `GraphicRaycaster` is optional. While its screen is closed
/// the canvas does not draw or take input and the objects of `DeactivateOnClose` are off, but the object stays
/// active, so its bindings keep following the model. Binding lookups go to the model.
class UICanvas : public Component, public Binding::Base::IBindingTarget {
public:
    UICanvas() = default;
    UICanvas(const UICanvas& other);
    UICanvas& operator=(const UICanvas&) = delete;
    ~UICanvas() override;

    /// Paths from this object, separated by commas, of the objects switched off while closed.
    std::string DeactivateOnClosePaths;
    std::vector<Handle<SceneObject>> DeactivateOnClose;
    CanvasSoundsEnum OpenSoundKind = CanvasSoundsEnum::WindowOpen;
    CanvasSoundsEnum CloseSoundKind = CanvasSoundsEnum::WindowClose;
    CanvasSoundData OpenSound;
    CanvasSoundData CloseSound;

    const std::string& ModelName() const { return _modelName; }
    UIBaseModel* Model() const { return _model; }
    UIStateEnum ModelState() const { return _model ? _model->UIState.Value() : UIStateEnum::Closed; }

    void SetModel(UIBaseModel& model);
    /// Ends with this canvas.
    void AddToDisposables(DisposableHandle disposable) { _disposables.Add(std::move(disposable)); }
    void SetUIState(UIStateEnum state);
    void SetCanvasActive(bool active);
    void ForceUpdateProperties() {
        if (_model) _model->ForceUpdateProperties();
    }

    DisposableHandle SubscribeOnForceUpdateProperties(std::function<void()> handler) override;
    Binding::Base::BoundMethod GetMethod(std::string_view name) override;
    Binding::Base::IProperty* GetProperty(std::string_view name) override;
    bool Editor_HasProperty(std::string_view name) override;
    const std::map<std::string, const FieldInfo*, std::less<>>& Editor_GetPropertiesFlatmap() override;
    const TypeInfo& TargetType() const override;
    void* TargetSelf() override;

    REFLECT_CLASS(UICanvas, (Component, Binding::Base::IBindingTarget),
                  (DeactivateOnClosePaths, OpenSoundKind, CloseSoundKind), (), (_modelName))

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::string _modelName;
    UIBaseModel* _model = nullptr;
    Canvas* _canvas = nullptr;
    CanvasGroup* _canvasGroup = nullptr;
    GraphicRaycaster* _raycaster = nullptr;
    Rx::CompositeDisposable _disposables;
    Event<> _onForceUpdateProperties;
};

}  // namespace Mitosa::UI
