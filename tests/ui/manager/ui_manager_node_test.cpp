/*
 * Launches the screen manager as a node of a real node tree, with one screen whose template is on
 * disk and one without. The root node registers a clock and adds the host, and starting the tree
 * builds the screens, injects their controllers and loads their canvases. Loading is asynchronous,
 * so the test runs update steps until the start task ends. It then turns the host off and on to
 * check that nothing is built twice.
 */
#include "ui/manager/ui_manager_node.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "binding/binding_types.h"
#include "core/nodes/node_tree.h"
#include "core/nodes/root_updater_node.h"
#include "engine/base/frame_scheduler.h"
#include "engine/canvas/canvas_types.h"
#include "engine/render/render_types.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "support/files.h"
#include "support/log_watch.h"
#include "ui/manager/ui_canvas_bindings.h"
#include "ui/manager/ui_root.h"

namespace Mitosa::Testing::HostScreens {

using namespace Mitosa::UI;

struct UIHostedModel : UIBaseCanvasModel {
    UILayerEnum Layer() const override { return UILayerEnum::Popups; }
    REFLECT_TARGET(UIHostedModel, (UIBaseCanvasModel), (), (), ())
};

/// Has no template among the assets.
struct UIAbsentModel : UIBaseCanvasModel {
    UILayerEnum Layer() const override { return UILayerEnum::Common; }
    REFLECT_TARGET(UIAbsentModel, (UIBaseCanvasModel), (), (), ())
};

struct UIAbsentController : UIBaseController<UIAbsentModel> {
protected:
    void OnModelSet() override {}
    REFLECT_INJECTABLE(UIAbsentController, (UIBaseController<UIAbsentModel>), (), (), ())
};

struct Clock {
    int Reads = 0;
};

// `Time` is filled from the node tree, and the test compares it with the root's own clock.
// `ModelSets` counts how often a model was handed over, which has to stay at one.
struct UIHostedController : UIBaseController<UIHostedModel> {
    Injected<Clock> Time;
    int ModelSets = 0;

protected:
    void OnModelSet() override { ++ModelSets; }
    REFLECT_INJECTABLE(UIHostedController, (UIBaseController<UIHostedModel>), (Time), (), ())
};

}  // namespace Mitosa::Testing::HostScreens

namespace Mitosa::Testing {
namespace {

using namespace Mitosa::UI;
using HostScreens::UIHostedController;

class HostRoot : public Core::RootUpdaterNode {
public:
    explicit HostRoot(Model::AppContext context) : _context(std::move(context)) {}
    HostScreens::Clock Clock;
    // Not owned: the node belongs to the tree once `AddNode` has taken it, and the pointer is good
    // while this root lives.
    UIManagerNode* Host = nullptr;

protected:
    void OnConstruct() override {
        // Registered before the host is added, so the clock can be found when the host's
        // controllers are injected. The address of a member is handed out, so this node has to
        // outlive them.
        RegisterInChildren<HostScreens::Clock>(&Clock);
        auto host = std::make_unique<UIManagerNode>(_context);
        // The raw pointer is taken first, because the move below empties `host`.
        Host = host.get();
        AddNode(std::move(host), true);
    }

private:
    Model::AppContext _context;
    REFLECT_INJECTABLE(HostRoot, (Core::RootUpdaterNode), (), (), ())
};

TEST(UIManagerNodeTest, LaunchMakesEveryScreenOnceInjectsItsControllerAndLoadsItsCanvas) {
    // Declared before the engine, so the folder is removed after the engine that reads from it is
    // gone.
    TempFolder assets;
    // The file is named after the model without its "Model" ending: `UIHostedModel` loads
    // "UICanvas/UIHosted".
    assets.Write("Templates/UICanvas/UIHosted.xml", R"(<Object name="UIHosted">
      <RectTransform/><Canvas/><CanvasGroup/><UICanvas/><UICanvasInstantBinding Path="UIState"/></Object>)");
    Engine engine(EngineOptions{.VirtualClock = true, .AssetsRoot = assets.Path()});
    RegisterRenderTypes();
    RegisterCanvasTypes();
    Binding::RegisterBindingTypes();
    RegisterUITypes();
    // Both screens are registered before the tree starts, because the host makes its screens from
    // this registry during the start.
    UIScreenTypes::Current().Register<UIHostedController, HostScreens::UIHostedModel>();
    UIScreenTypes::Current().Register<HostScreens::UIAbsentController, HostScreens::UIAbsentModel>();
    // `UIAbsentModel` has no template, so the message about it is announced before the launch that
    // writes it.
    Testing::AllowLog("UIAbsent");
    Testing::ExpectLog("Canvas UICanvas/UIAbsent not found!");

    SceneObject& rootObject = World::Current().ActiveScene().CreateObject("UI");
    rootObject.AddComponent<UIRoot>();
    auto root = Core::MakeNode<HostRoot>(Model::AppContext{&rootObject, {}, {}});
    Task<> start = Core::NodeTree::InitNodes(root.get());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Runs posted work until the start is over, for at most ten seconds of real time; the virtual
    // clock does not move here.
    while (!start.IsCompleted() && std::chrono::steady_clock::now() < end) {
        FrameScheduler::Current().Run(FrameStep::Update);
        std::this_thread::yield();
    }
    ASSERT_TRUE(start.IsCompleted());
    start.Result();

    auto* controller = root->Host->Manager().GetController<UIHostedController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Time.Get(), &root->Clock) << "injected from the tree";
    EXPECT_EQ(controller->ModelSets, 1);
    EXPECT_EQ(controller->State(), UIStateEnum::Closed);
    SceneObject* popups = root->Host->Manager().LayerObject(UILayerEnum::Popups);
    ASSERT_NE(popups, nullptr);
    ASSERT_EQ(popups->ChildCount(), 1u);
    EXPECT_EQ(popups->Child(0)->Name(), "UIHosted");
    EXPECT_EQ(root->Host->Manager().LayerObject(UILayerEnum::Common)->ChildCount(), 0u) << "no template, no canvas";

    // A second activation changes nothing.
    Task<> off = Core::NodeTree::SetActiveAsync(root->Host, false);
    // The host is turned on again without waiting for the first task, and the two frames below
    // give both changes time to finish.
    Task<> on = Core::NodeTree::SetActiveAsync(root->Host, true);
    engine.Step(0.02, 2);
    EXPECT_EQ(popups->ChildCount(), 1u);
    EXPECT_EQ(controller->ModelSets, 1);
    // The tree goes while the engine and `rootObject`, which its context points to, are still
    // alive.
    root->Dispose();
}

}  // namespace
}  // namespace Mitosa::Testing
