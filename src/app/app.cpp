/*
 * Ties the life of the node tree to a scene component: starting makes the tree and launches its
 * asynchronous start-up, and destruction takes both down again.
 */
#include "app/app.h"

#include "app/loading_screen.h"
#include "core/nodes/node_tree.h"
#include "engine/base/frame_time.h"
#include "engine/base/log_failure.h"
#include "engine/scene/world.h"

namespace Mitosa::App {

void App::Start() {
    _root = Core::MakeNode<RootNode>(Ctx, std::move(ScreenManagerOverride));
    Publish(*_root->NetworkModel, *_root->RoomModel, _root->Storage);
    // Set before StartUp runs, since that is what initialises the nodes.
    _root->BeforeConstruct = std::move(BeforeTree);
    if (LoadingProgress) LoadingProgress->SetValueWithoutNotify(0.0f);
    _startUp = LogFailure(StartUp());
}

void App::Update() {
    if (!LoadingProgress) return;
    const auto frame = static_cast<float>(FrameTime::Current().DeltaTime);
    LoadingProgress->SetValueWithoutNotify(LoadingScreen::Advance(LoadingProgress->Value(), frame));
}

Task<> App::StartUp() {
    co_await Core::NodeTree::InitNodes(_root.get());
    _started = true;
    // Stops Update, which would otherwise go on moving the bar after it is filled.
    SetEnabled(false);
    HideLoadingScreen();
}

void App::HideLoadingScreen() {
    if (LoadingProgress) LoadingProgress->SetValueWithoutNotify(1.0f);
    if (!LoadingRoot) return;
    Handle<CanvasGroup> group = LoadingRoot;
    _fade = Tweens::Current()
                .Float(group->Alpha, 0.0f, LoadingScreen::kFadeSeconds,
                       [group](float alpha) {
                           if (group) group->Alpha = alpha;
                       })
                .OnComplete([group] {
                    if (group) World::Current().Destroy(group->Owner());
                });
}

// The start-up task goes first because it works on the root, and the models are withdrawn while
// the root that holds them still exists.
void App::OnDestroy() {
    _startUp = {};
    _fade.Kill();
    Withdraw();
    _root.reset();
}

}  // namespace Mitosa::App
