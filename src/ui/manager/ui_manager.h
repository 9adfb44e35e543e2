// The screen manager: every screen's model, controller and canvas, placed on four layers under the UI root.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "foundation/rx/composite_disposable.h"
#include "ui/manager/ui_base_controller.h"
#include "ui/manager/ui_base_model.h"
#include "ui/manager/ui_screen_manager.h"

namespace Mitosa::UI {

class IUICanvasProvider;
class UICanvas;
class UIRoot;

/// All canvases are made once, at launch, and live until the manager is disposed; a closed screen keeps its canvas,
/// switched off. A screen's canvas comes on top of its layer at every open call and goes behind the open ones when
/// it closes. The lists belong to the UI host node, which fills them before the manager is made.
class UIManager final : public IUIScreenManager, public IDisposable {
public:
    UIManager(std::vector<UIBaseCanvasModel*>& models, std::vector<UIBaseShutterModel*>& shutters,
              std::vector<UIBaseController<>*>& controllers);
    ~UIManager() override;
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    /// Builds the layers, loads and binds every canvas together, hands every controller the manager, closes every
    /// screen and starts the per-frame hook. Once.
    Task<> InitAsync(UIRoot& uiRoot, IUICanvasProvider& canvasProvider);

    Task<UIStateEnum> ActivateUIControllerAsync(Core::TypeToken controllerType, bool setActive, bool skipAnimation,
                                                bool waitForController) override;
    void* FindController(Core::TypeToken controllerType) override;
    std::span<UIBaseCanvasModel* const> CanvasModels() const override { return _models; }

    /// Destroys the UI root with every layer and canvas, then ends the controllers and models.
    void Dispose() override;

    /// The layer object of `layer`, once built.
    SceneObject* LayerObject(UILayerEnum layer) const;
    /// The names the layer objects have: "[-1 000] Layer 0 (HUD)" ...
    static std::string LayerName(UILayerEnum layer);

private:
    /// One canvas made from its model's template.
    struct BindingMeta {
        UIBaseModel* Model = nullptr;
        Handle<UICanvas> Canvas;
        std::string TemplateName;
    };

    /// The screens shown on one layer, in the order they came on top.
    class LayerController {
    public:
        LayerController(SceneObject& root, UILayerEnum layer);
        SceneObject* Host() const { return _host.Get(); }
        void Attach(BindingMeta& meta);
        void Detach(BindingMeta& meta);
        void Clear() { _order.clear(); }

    private:
        /// Draws the layer's canvases in their sibling order, above the layers before it.
        void Restack() const;

        Handle<SceneObject> _host;
        int _sortingOrder = 0;
        std::vector<BindingMeta*> _order;
    };

    void SpawnAndBind(UIBaseModel& model, std::unique_ptr<SceneObject> canvasTemplate);
    void Bind(BindingMeta& meta);
    void UpdateSafeArea(const Rect& rect);
    void Tick();

    std::vector<UIBaseCanvasModel*>& _models;
    std::vector<UIBaseShutterModel*>& _shutters;
    std::vector<UIBaseController<>*>& _controllers;
    UIRoot* _uiRoot = nullptr;
    Handle<SceneObject> _uiRootObject;
    std::vector<std::unique_ptr<BindingMeta>> _metas;
    std::vector<std::unique_ptr<LayerController>> _layers;
    Rx::CompositeDisposable _disposables;
    bool _disposed = false;
};

}  // namespace Mitosa::UI
