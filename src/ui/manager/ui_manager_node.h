// The node that owns the screen manager: it makes every screen once and loads their canvases at launch.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/nodes/facade_node.h"
#include "model/app/app_access.h"
#include "ui/manager/ui_canvas_provider.h"
#include "ui/manager/ui_manager.h"

namespace Mitosa::UI {

/// The screens of the game, in the order they are made: each a controller and its model. One per engine; the
/// screens layer registers them at start-up, before the tree is built.
class UIScreenTypes {
public:
    static UIScreenTypes& Current();

    template <class Controller, class Model>
    void Register() {
        _controllers.push_back([] { return std::unique_ptr<UIBaseController<>>(new Controller()); });
        _models.push_back([] { return std::unique_ptr<UIBaseCanvasModel>(new Model()); });
    }
    template <class Shutter>
    void RegisterShutter() {
        _shutters.push_back([] { return std::unique_ptr<UIBaseShutterModel>(new Shutter()); });
    }

    std::vector<std::unique_ptr<UIBaseController<>>> MakeControllers() const;
    std::vector<std::unique_ptr<UIBaseCanvasModel>> MakeModels() const;
    std::vector<std::unique_ptr<UIBaseShutterModel>> MakeShutters() const;

private:
    std::vector<std::function<std::unique_ptr<UIBaseController<>>()>> _controllers;
    std::vector<std::function<std::unique_ptr<UIBaseCanvasModel>()>> _models;
    std::vector<std::function<std::unique_ptr<UIBaseShutterModel>()>> _shutters;
};

/// Offers the screen manager as `IUIManager`. Its first activation injects every controller from its own
/// container and waits until every canvas exists and every screen is closed; later activations do nothing. It
/// destroys the screens' scene with itself.
class UIManagerNode final : public Core::FacadeNode<Core::IUIManager> {
public:
    explicit UIManagerNode(Model::AppContext context);
    ~UIManagerNode() override;

    UIManager& Manager() { return *_uiManager; }
    std::string DebugName() const override { return "UI (IUIManager)"; }

    REFLECT_INJECTABLE(UIManagerNode, (Core::FacadeNode<Core::IUIManager>), (), (), ())

protected:
    void OnConstruct() override;
    Task<> OnActivate() override;
    void OnDispose() override;

private:
    void WarmUpReflection();

    Model::AppContext _ctx;
    std::unique_ptr<IUICanvasProvider> _resourceLoader = std::make_unique<UICanvasProvider>();
    std::vector<std::unique_ptr<UIBaseCanvasModel>> _ownedModels;
    std::vector<std::unique_ptr<UIBaseShutterModel>> _ownedShutters;
    std::vector<std::unique_ptr<UIBaseController<>>> _ownedControllers;
    std::vector<UIBaseCanvasModel*> _models;
    std::vector<UIBaseShutterModel*> _shutters;
    std::vector<UIBaseController<>*> _controllers;
    std::unique_ptr<UIManager> _uiManager;
    bool _activated = false;
};

}  // namespace Mitosa::UI
