/*
 * Builds the four layers under the UI root, loads the screens' templates side by side and binds
 * each canvas to its model. From then on the models drive it: a model's `MoveOnTop` puts its
 * canvas over the open ones of its layer, and the state `Closed` takes it off that list.
 * Controllers are found by type name and ticked each frame while active. The layers and the
 * subscriptions point into the binding records, so the scene has to go before those records do.
 */
#include "ui/manager/ui_manager.h"

#include <algorithm>

#include "engine/base/services.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/rx/timers.h"
#include "foundation/util/sibling_order_sorter.h"
#include "foundation/util/string_tools.h"
#include "model/room/ui_resolution_helper.h"
#include "ui/manager/ui_canvas.h"
#include "ui/manager/ui_canvas_provider.h"
#include "ui/manager/ui_root.h"

namespace Mitosa::UI {

namespace {

// The order must follow the enum's values: the layers are stored in this order and looked up by
// the value as index.
constexpr std::array kLayers{UILayerEnum::HUD, UILayerEnum::Common, UILayerEnum::Popups, UILayerEnum::Topmost};

// Gives HUD -1000, Common 0, Popups 1000 and Topmost 2000. Canvases add their sibling index to
// this, so a layer has room for 1000 children before it reaches the next one's range.
int SortingOrderOf(UILayerEnum layer) {
    return static_cast<int>(layer) * 1000 - 1000;
}

}  // namespace

std::string UIManager::LayerName(UILayerEnum layer) {
    return "[" + Tools::StringTools::IntToString(SortingOrderOf(layer)) + "] Layer " +
           std::to_string(static_cast<int>(layer)) + " (" + std::string(EnumName(layer)) + ")";
}

UIManager::LayerController::LayerController(SceneObject& root, UILayerEnum layer) {
    const std::string name = LayerName(layer);
    // A layer object already in the scene under this exact name is used again; otherwise one is
    // made and stretched over the root.
    SceneObject* host = root.FindChild(name);
    if (!host) {
        host = &root.CreateChild(name);
        host->AddComponent<RectTransform>().Stretch();
    }
    host->SetParent(&root, false);
    auto& sortable = host->GetOrAddComponent<Tools::SortableObject>();
    sortable.SortingOrder = static_cast<Tools::SortingOrders>(SortingOrderOf(layer));
    _host = host;
    _sortingOrder = SortingOrderOf(layer);
}

void UIManager::LayerController::Restack() const {
    SceneObject* host = _host.Get();
    if (!host) return;
    // Each screen is a root canvas of its own, drawn by its sorting order: the layers' order has to be told.
    for (std::size_t i = 0; i < host->ChildCount(); ++i) {
        if (auto* canvas = host->Child(i)->GetComponent<Canvas>()) {
            canvas->SortingOrder = _sortingOrder + static_cast<int>(i);
        }
    }
}

// Puts the canvas directly above the last opened one and makes it the new last entry of `_order`.
// Open canvases thus keep the lower sibling places in opening order, with the closed ones behind
// them in the list.
void UIManager::LayerController::Attach(BindingMeta& meta) {
    UICanvas* canvas = meta.Canvas.Get();
    SceneObject* host = _host.Get();
    if (!canvas || !host) return;
    // A screen that is already open is taken out first, or it could be found as its own top canvas
    // and be listed twice.
    std::erase(_order, &meta);
    SceneObject& object = canvas->Owner();
    object.SetParent(host, false);
    const UICanvas* topCanvas = _order.empty() ? nullptr : _order.back()->Canvas.Get();
    if (topCanvas) {
        const int top = topCanvas->Owner().SiblingIndex();
        const int current = object.SiblingIndex();
        // Coming from below, the canvas leaves a gap that moves the top one down a place, so the
        // top's old index is already above it. With A, B, C and C on top, A goes from 0 to 2 and
        // gives B, C, A. Coming from above nothing shifts, hence `top + 1`.
        if (current < top) {
            object.SetSiblingIndex(top);
        } else if (current > top) {
            object.SetSiblingIndex(top + 1);
        }
    } else {
        // With no open canvas the first place is taken, ahead of the closed ones.
        object.SetAsFirstSibling();
    }
    object.SetName("[*] " + meta.TemplateName);
    _order.push_back(&meta);
    Restack();
}

void UIManager::LayerController::Detach(BindingMeta& meta) {
    const auto found = std::ranges::find(_order, &meta);
    // A screen that was never brought on top is not listed, as when `InitAsync` first closes them
    // all; nothing moves then.
    if (found == _order.end()) return;
    _order.erase(found);
    if (UICanvas* canvas = meta.Canvas.Get()) {
        // The last place keeps closed canvases out of the run of open ones that `Attach` counts
        // on.
        canvas->Owner().SetAsLastSibling();
        canvas->Owner().SetName("[ ] " + meta.TemplateName);
    }
    Restack();
}

UIManager::UIManager(std::vector<UIBaseCanvasModel*>& models, std::vector<UIBaseShutterModel*>& shutters,
                     std::vector<UIBaseController<>*>& controllers)
    : _models(models), _shutters(shutters), _controllers(controllers) {}

UIManager::~UIManager() {
    _disposables.DisposeTryCatchAll();
}

Task<> UIManager::InitAsync(UIRoot& uiRoot, IUICanvasProvider& canvasProvider) {
    // Set before the safe area is subscribed to, because `UpdateSafeArea` passes the rectangle on
    // to this root.
    _uiRoot = &uiRoot;
    _uiRootObject = &uiRoot.Owner();
    for (const UILayerEnum layer : kLayers) _layers.push_back(std::make_unique<LayerController>(uiRoot.Root(), layer));

    _disposables.Add(Services::Get<Model::UIResolutionHelper>().SafeArea().Subscribe(
        [this](const Rect& rect) { UpdateSafeArea(rect); }));

    for (UIBaseCanvasModel* model : _models) model->UIState.SetValue(UIStateEnum::Init);

    // Every template loads at once; each canvas is made as its load finishes.
    std::vector<Task<>> loads;
    // The lambda captures nothing; manager, model and load are parameters, which the coroutine
    // keeps in its own frame across the wait.
    const auto loadOne = [](UIManager& manager, UIBaseModel& model, Task<LoadedCanvas> load) -> Task<> {
        LoadedCanvas loaded = co_await std::move(load);
        manager.SpawnAndBind(model, std::move(loaded.first));
    };
    for (UIBaseCanvasModel* model : _models) {
        loads.push_back(loadOne(*this, *model, canvasProvider.LoadUITemplateAsync(*model)));
    }
    for (UIBaseShutterModel* shutter : _shutters) {
        loads.push_back(loadOne(*this, *shutter, canvasProvider.LoadShutterTemplateAsync(*shutter)));
    }
    // Controllers get the manager and the screens are closed only after every load has ended, so
    // no controller is ticked while canvases are still being made.
    co_await WhenAll(std::move(loads));

    for (UIBaseController<>* controller : _controllers) controller->SetProvider(*this);
    for (UIBaseCanvasModel* model : _models) model->UIState.SetValue(UIStateEnum::Closed);
    _disposables.Add(Rx::EveryUpdate().Subscribe([this] { Tick(); }));
}

void UIManager::SpawnAndBind(UIBaseModel& model, std::unique_ptr<SceneObject> canvasTemplate) {
    // A template that failed to load leaves its model without a canvas, and the other screens go
    // on loading.
    if (!canvasTemplate) return;
    SceneObject* host = _layers[static_cast<std::size_t>(model.Layer())]->Host();
    if (!host) return;
    const std::string templateName = canvasTemplate->Name();
    // Switched off before it joins the scene and on again only once the model and camera are set,
    // so the canvas does not become active without them.
    canvasTemplate->SetActive(false);
    SceneObject& object = host->AddChild(std::move(canvasTemplate));
    object.SetLocalPosition(Vector3(0.0f));
    object.SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    UICanvas* canvas = object.GetComponent<UICanvas>();
    canvas->SetModel(model);
    // Every screen stands in front of the UI camera.
    if (auto* drawn = object.GetComponent<Canvas>()) drawn->WorldCamera = _uiRoot->Camera;
    object.SetActive(true);
    // Each record has its own allocation, so its address holds while the list grows; `_order` and
    // the subscriptions in `Bind` keep that address.
    auto& meta = *_metas.emplace_back(std::make_unique<BindingMeta>(BindingMeta{&model, canvas, templateName}));
    Bind(meta);
}

void UIManager::Bind(BindingMeta& meta) {
    UICanvas* canvas = meta.Canvas.Get();
    UIBaseModel& model = *meta.Model;
    LayerController& layer = *_layers[static_cast<std::size_t>(model.Layer())];
    // The canvas is given both subscriptions, whose callbacks refer to the layer and the record.
    // Of the states only `Closed` acts here; opening is told through `MoveOnTop`.
    canvas->AddToDisposables(model.UIState.Subscribe([&layer, &meta](UIStateEnum state) {
        switch (state) {
            case UIStateEnum::Init:
            case UIStateEnum::Opening:
            case UIStateEnum::Opened:
            case UIStateEnum::Closing:
                return;
            case UIStateEnum::Closed:
                layer.Detach(meta);
                return;
        }
        throw std::out_of_range("state");
    }));
    canvas->AddToDisposables(model.MoveOnTop.Subscribe([&layer, &meta] { layer.Attach(meta); }));
}

Task<UIStateEnum> UIManager::ActivateUIControllerAsync(Core::TypeToken controllerType, bool setActive,
                                                       bool skipAnimation, bool waitForController) {
    for (UIBaseController<>* controller : _controllers) {
        if (controller->InjectType().FullName() == controllerType.FullName) {
            return controller->ActivateUIAsync(setActive, skipAnimation, waitForController);
        }
    }
    // A type no controller answers to is reported as `Closed` through a finished task, so the
    // caller does not wait.
    return FromResult(UIStateEnum::Closed);
}

// The pointer has lost its type: the caller must cast it to the very type it asked for. Null means
// no controller has that name.
void* UIManager::FindController(Core::TypeToken controllerType) {
    for (UIBaseController<>* controller : _controllers) {
        if (controller->InjectType().FullName() == controllerType.FullName) return controller->InjectObject();
    }
    return nullptr;
}

SceneObject* UIManager::LayerObject(UILayerEnum layer) const {
    const auto index = static_cast<std::size_t>(layer);
    // Before `InitAsync` the list is empty, so the answer is null.
    return index < _layers.size() ? _layers[index]->Host() : nullptr;
}

void UIManager::UpdateSafeArea(const Rect& rect) {
    if (_uiRoot) _uiRoot->SafeArea.SetValue(rect);
    for (UIBaseCanvasModel* model : _models) model->SafeArea.SetValue(rect);
}

void UIManager::Tick() {
    for (UIBaseController<>* controller : _controllers) {
        if (controller->IsActive()) controller->OnUpdate();
    }
}

void UIManager::Dispose() {
    // The owning node calls this both on dispose and from its destructor; the second call ends
    // here.
    if (_disposed) return;
    _disposed = true;
    // The scene first, for real: the canvases' bindings let go of the models before the models end.
    if (SceneObject* root = _uiRootObject.Get()) {
        World::Current().Destroy(*root);
        // Carries out the destruction now rather than later, while the models and records the
        // canvases refer to still exist.
        World::Current().DestroyPending();
    }
    for (auto& layer : _layers) layer->Clear();
    for (UIBaseController<>* controller : _controllers) controller->Dispose();
    // This empties the node's own list, which is held by reference. The controllers themselves
    // stay with their owners.
    _controllers.clear();
    for (UIBaseCanvasModel* model : _models) model->Dispose();
    _models.clear();
    _metas.clear();
    _disposables.DisposeTryCatchAll();
}

}  // namespace Mitosa::UI
