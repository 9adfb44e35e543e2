// The application component: the one scene component that starts the game.
#pragma once

#include <functional>

#include "app/root_node.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/slider.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/tweens.h"
#include "model/app/app_access.h"

namespace Mitosa::App {

/// When it starts it makes the root of the node tree, publishes the root's models for the classes that are not
/// given them by injection, and starts the tree. Until the tree is up the loading bar creeps towards full every
/// frame; then the bar fills, the loading screen fades out and is removed, and the component stops ticking. If
/// the start fails, the failure is logged and the loading screen stays. The tree ends with the component.
class App : public Component, public Model::AppAccess {
public:
    /// Scene references handed to the tree.
    Model::AppContext Ctx;
    Handle<CanvasGroup> LoadingRoot;
    Handle<Slider> LoadingProgress;
    /// Taken by the root in place of the real screen manager when set before the start, as a test does.
    std::unique_ptr<Core::FacadeNode<Core::IUIManager>> ScreenManagerOverride;
    /// Handed to the root as its `BeforeConstruct`, when set before the start.
    std::function<void(RootNode&)> BeforeTree;

    RootNode* Root() const { return _root.get(); }
    /// The tree is up: every node added on is on and every after-activation hook has run.
    bool IsStarted() const { return _started; }

    REFLECT_CLASS(App, (Component), (LoadingRoot, LoadingProgress), (), ())

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Task<> StartUp();
    void HideLoadingScreen();

    Core::NodeOwner<RootNode> _root;
    Task<> _startUp;
    TweenHandle _fade;
    bool _started = false;
};

}  // namespace Mitosa::App
