/*
 * Makes the registered screens, hands them to one `UIManager` and starts it on the first
 * activation. The screen types keep only factories, so each Make call builds new objects. The node
 * owns these objects, while the manager works on the node's lists of plain pointers by reference.
 * The lists are filled on construction, and controllers are injected before the manager is
 * initialised.
 */
#include "ui/manager/ui_manager_node.h"

#include "core/nodes/container.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "ui/manager/ui_root.h"

namespace Mitosa::UI {

UIScreenTypes& UIScreenTypes::Current() {
    return Services::Get<UIScreenTypes>();
}

std::vector<std::unique_ptr<UIBaseController<>>> UIScreenTypes::MakeControllers() const {
    std::vector<std::unique_ptr<UIBaseController<>>> made;
    for (const auto& make : _controllers) made.push_back(make());
    return made;
}

std::vector<std::unique_ptr<UIBaseCanvasModel>> UIScreenTypes::MakeModels() const {
    std::vector<std::unique_ptr<UIBaseCanvasModel>> made;
    for (const auto& make : _models) made.push_back(make());
    return made;
}

std::vector<std::unique_ptr<UIBaseShutterModel>> UIScreenTypes::MakeShutters() const {
    std::vector<std::unique_ptr<UIBaseShutterModel>> made;
    for (const auto& make : _shutters) made.push_back(make());
    return made;
}

UIManagerNode::UIManagerNode(Model::AppContext context) : _ctx(std::move(context)) {}

UIManagerNode::~UIManagerNode() {
    // Runs while the screens are still alive, as members are destroyed only after this body.
    if (_uiManager) _uiManager->Dispose();
}

void UIManagerNode::WarmUpReflection() {
    // Filled lists are left alone, so constructing again neither doubles the screens nor replaces
    // objects the manager points to.
    if (!_models.empty()) return;
    const UIScreenTypes& types = UIScreenTypes::Current();
    _ownedControllers = types.MakeControllers();
    _ownedModels = types.MakeModels();
    _ownedShutters = types.MakeShutters();
    for (auto& controller : _ownedControllers) _controllers.push_back(controller.get());
    for (auto& model : _ownedModels) _models.push_back(model.get());
    for (auto& shutter : _ownedShutters) _shutters.push_back(shutter.get());
}

void UIManagerNode::OnConstruct() {
    WarmUpReflection();
    if (!_uiManager) _uiManager = std::make_unique<UIManager>(_models, _shutters, _controllers);
    RegisterInParent(_uiManager.get());
}

Task<> UIManagerNode::OnActivate() {
    if (_activated) co_return;
    // Set before the first wait, so an activation that comes during loading cannot build the
    // layers and canvases twice.
    _activated = true;
    // Injection comes first because `InitAsync` starts the ticks that may call the controllers.
    for (UIBaseController<>* controller : _controllers) GetContainer()->Inject(*controller, *this);
    UIRoot* root = _ctx.UIRoot ? _ctx.UIRoot->GetComponent<UIRoot>() : nullptr;
    if (!root) throw std::runtime_error("The application's context has no UI root");
    co_await _uiManager->InitAsync(*root, *_resourceLoader);
}

void UIManagerNode::OnDispose() {
    if (_uiManager) _uiManager->Dispose();
}

}  // namespace Mitosa::UI
