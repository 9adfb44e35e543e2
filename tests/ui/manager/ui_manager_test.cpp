/*
 * Drives three recording screens through the screen manager and checks their states, hook order,
 * layering and canvases. A test provider builds the canvases from text, so the launch finishes
 * without a frame; opening and closing then return tasks that complete as frames are stepped.
 * Controllers write their hooks to one shared journal, which a test clears after the launch to see
 * just the calls it makes. The fixture owns controllers and models, the manager works on the
 * fixture's pointer lists, and disposing empties those lists while the objects live on.
 */
#include "ui/manager/ui_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "binding/binding_types.h"
#include "engine/base/services.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_types.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/render_types.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/template_loader.h"
#include "engine/scene/world.h"
#include "model/room/ui_resolution_helper.h"
#include "support/files.h"
#include "support/log_watch.h"
#include "ui/manager/ui_canvas.h"
#include "ui/manager/ui_canvas_bindings.h"
#include "ui/manager/ui_canvas_provider.h"
#include "ui/manager/ui_root.h"

// In a named namespace: the registry names classes by their source names.
namespace Mitosa::Testing::Screens {

using namespace Mitosa::UI;

/// Writes down every hook of every screen, in order, as "Screen:Hook".
inline std::vector<std::string>& Journal() {
    // One list for the whole process, so it outlives a test; the fixture's constructor clears it.
    static std::vector<std::string> journal;
    return journal;
}

// This screen and `UIBetaModel` share a layer, while `UIPopupModel` sits in a higher one, so order
// can be checked both within a layer and between layers.
struct UIAlphaModel : UIBaseCanvasModel {
    UILayerEnum Layer() const override { return UILayerEnum::Common; }
    REFLECT_TARGET(UIAlphaModel, (UIBaseCanvasModel), (), (), ())
};
struct UIBetaModel : UIBaseCanvasModel {
    UILayerEnum Layer() const override { return UILayerEnum::Common; }
    REFLECT_TARGET(UIBetaModel, (UIBaseCanvasModel), (), (), ())
};
struct UIPopupModel : UIBaseCanvasModel {
    UILayerEnum Layer() const override { return UILayerEnum::Popups; }
    REFLECT_TARGET(UIPopupModel, (UIBaseCanvasModel), (), (), ())
};

// Common base of the test controllers. It records the hooks under a one-letter name and can hold
// an activation open through `Gate`.
template <class M>
class Recording : public UIBaseController<M> {
public:
    explicit Recording(std::string name) : _name(std::move(name)) {}
    // Counted instead of written to `Journal`, because the number depends on how many frames a
    // test steps.
    int Updates = 0;
    /// While set, `OnActivate` waits for it.
    std::optional<TaskCompletionSource<>> Gate;

protected:
    void Write(std::string_view hook) { Journal().push_back(_name + ":" + std::string(hook)); }
    void OnModelSet() override { Write("ModelSet"); }
    // The entry is written before the wait, so the journal shows that the activation began even
    // while `Gate` holds it. Without a gate the task finishes at once.
    Task<> OnActivate() override {
        Write("Activate");
        if (Gate) co_await *Gate;
    }
    void OnAfterActivate() override { Write("AfterActivate"); }
    Task<> OnDeactivate() override {
        Write("Deactivate");
        // Makes this a coroutine that finishes without waiting.
        co_return;
    }
    void OnAfterDeactivate() override { Write("AfterDeactivate"); }
    void OnOpened() override { Write("Opened"); }
    void OnUpdate() override { ++Updates; }

private:
    std::string _name;
};

// The reflection names `UIBaseController<UIAlphaModel>` as the base and passes over `Recording`,
// which carries no reflection of its own. The other two controllers do the same.
struct UIAlphaController : Recording<UIAlphaModel> {
    UIAlphaController() : Recording("A") {}
    REFLECT_INJECTABLE(UIAlphaController, (UIBaseController<UIAlphaModel>), (), (), ())
};
struct UIBetaController : Recording<UIBetaModel> {
    UIBetaController() : Recording("B") {}
    REFLECT_INJECTABLE(UIBetaController, (UIBaseController<UIBetaModel>), (), (), ())
};
struct UIPopupController : Recording<UIPopupModel> {
    UIPopupController() : Recording("P") {}
    REFLECT_INJECTABLE(UIPopupController, (UIBaseController<UIPopupModel>), (), (), ())
};

}  // namespace Mitosa::Testing::Screens

namespace Mitosa::Testing {
namespace {

using namespace Mitosa::UI;
using Screens::Journal;
using Screens::UIAlphaController;
using Screens::UIBetaController;
using Screens::UIPopupController;
using Strings = std::vector<std::string>;

// "{0}" is replaced by the screen's name in `TestProvider`. "Extra" is listed in
// `DeactivateOnClosePaths`, so it shows whether a close reached the canvas's children.
constexpr std::string_view kCanvas = R"(
<Object name="{0}">
  <RectTransform/><Canvas/><CanvasGroup/><GraphicRaycaster/>
  <UICanvas DeactivateOnClosePaths="Extra"/>
  <UICanvasInstantBinding Path="UIState"/>
  <Object name="Extra"/>
</Object>)";

// The variant with an animator: opening and closing take time here. "Shown" is switched by the
// visibility binding, apart from the fade.
constexpr std::string_view kAnimatedCanvas = R"(
<Object name="{0}">
  <RectTransform/><Canvas/><CanvasGroup/>
  <UICanvas/>
  <Animator Controller="Animators/Screen"/>
  <UICanvasAnimatorBinding Path="UIState"/>
  <UIVisibilityStateBinding Path="UIState" OverrideTarget="@Shown"/>
  <Object name="Shown"/>
</Object>)";

/// Builds each screen's canvas from text.
class TestProvider final : public IUICanvasProvider {
public:
    // Nothing is awaited in here, so the returned task is already complete. `Init` relies on that
    // when it expects the launch to finish without a frame.
    Task<LoadedCanvas> LoadUITemplateAsync(const UIBaseModel& model) override {
        const std::string path = UICanvasProvider::TemplatePath("UICanvas", model);
        std::string text(Animated ? kAnimatedCanvas : kCanvas);
        // Replaces the three characters of "{0}" with the part after the slash: "UICanvas/UIAlpha"
        // gives "UIAlpha".
        text.replace(text.find("{0}"), 3, path.substr(path.find('/') + 1));
        // `Missing` holds full paths such as "UICanvas/UIBeta". Such a screen gets an empty result
        // after the message that the test expects.
        if (Missing.contains(path)) {
            Log::Error("Canvas {0} not found!", path);
            co_return LoadedCanvas{};
        }
        TemplateResult result = TemplateLoader::Current().Build(text, path + ".xml");
        co_return LoadedCanvas{std::move(result.Root), DisposableHandle()};
    }
    Task<LoadedCanvas> LoadShutterTemplateAsync(const UIBaseModel&) override { co_return LoadedCanvas{}; }

    std::set<std::string> Missing;
    bool Animated = false;
};

// The order of the members matters: the engine comes first and is destroyed last, and the lists
// come before `Manager`, which is built from them.
class UIManagerTest : public testing::Test {
protected:
    UIManagerTest() {
        Journal().clear();
        RegisterRenderTypes();
        RegisterCanvasTypes();
        Binding::RegisterBindingTypes();
        RegisterUITypes();
        auto alpha = std::make_unique<UIAlphaController>();
        auto beta = std::make_unique<UIBetaController>();
        auto popup = std::make_unique<UIPopupController>();
        // The raw pointers are taken before the owners move into the list. The objects themselves
        // do not move, so the pointers stay good for the whole test.
        Alpha = alpha.get();
        Beta = beta.get();
        Popup = popup.get();
        _ownedControllers.push_back(std::move(alpha));
        _ownedControllers.push_back(std::move(beta));
        _ownedControllers.push_back(std::move(popup));
        _ownedModels.push_back(std::make_unique<Screens::UIAlphaModel>());
        _ownedModels.push_back(std::make_unique<Screens::UIBetaModel>());
        _ownedModels.push_back(std::make_unique<Screens::UIPopupModel>());
        // `Manager` was built while these lists were empty. It works on the lists themselves and
        // not on copies, so filling them here is early enough for `Init`.
        for (auto& controller : _ownedControllers) _controllers.push_back(controller.get());
        for (auto& model : _ownedModels) _models.push_back(model.get());
        _rootObject = &World::Current().ActiveScene().CreateObject("UIRoot");
        _rootObject->AddComponent<RectTransform>();
        Root = &_rootObject->AddComponent<UIRoot>();
    }
    // Runs before any member is destroyed, so the screens go while their models, the provider and
    // the engine still exist. One test has disposed the manager already, so a second call has to
    // be harmless.
    ~UIManagerTest() override { Manager.Dispose(); }

    void Init() {
        Task<> init = Manager.InitAsync(*Root, Provider);
        // Checked without stepping a frame: with `TestProvider` the whole launch runs inside the
        // call.
        EXPECT_TRUE(init.IsCompleted());
        init.Result();
    }
    void Frame(int frames = 1) { _engine.Step(0.02, frames); }
    static std::string CanvasName(const UIBaseController<>& controller) { return CanvasOf(controller).Owner().Name(); }
    // Finds the canvas by comparing model pointers over the whole world, so it works wherever the
    // canvas sits in its layer and whatever its name has become. The screen must have a canvas,
    // which one without a template does not.
    static UICanvas& CanvasOf(const UIBaseController<>& controller) {
        UICanvas* found = nullptr;
        World::Current().ForEachObject([&](SceneObject& object) {
            if (auto* canvas = object.GetComponent<UICanvas>(); canvas && canvas->Model() == controller.BaseModel()) {
                found = canvas;
            }
        });
        EXPECT_NE(found, nullptr);
        return *found;
    }
    static Strings Children(SceneObject& object) {
        Strings names;
        for (std::size_t i = 0; i < object.ChildCount(); ++i) names.push_back(object.Child(i)->Name());
        return names;
    }
    template <class C>
    UIStateEnum Run(Task<UIStateEnum> task, int frames = 3) {
        // Steps frames until the task ends or `frames` are used up. With 0 the task must be
        // complete already, which is how tests check that a call answers at once.
        for (int i = 0; i < frames && !task.IsCompleted(); ++i) Frame();
        EXPECT_TRUE(task.IsCompleted());
        // An unfinished task gives `Init`, a state that no test expects, so the caller's
        // comparison fails as well.
        return task.IsCompleted() ? task.Result() : UIStateEnum::Init;
    }

    Engine _engine{EngineOptions{.VirtualClock = true}};
    // The owning lists keep controllers and models alive until the fixture goes. The pointer lists
    // below are what the manager sees and empties.
    std::vector<std::unique_ptr<UIBaseController<>>> _ownedControllers;
    std::vector<std::unique_ptr<UIBaseCanvasModel>> _ownedModels;
    std::vector<UIBaseCanvasModel*> _models;
    std::vector<UIBaseShutterModel*> _shutters;
    std::vector<UIBaseController<>*> _controllers;
    SceneObject* _rootObject = nullptr;
    UIRoot* Root = nullptr;
    TestProvider Provider;
    UIManager Manager{_models, _shutters, _controllers};
    UIAlphaController* Alpha = nullptr;
    UIBetaController* Beta = nullptr;
    UIPopupController* Popup = nullptr;
};

TEST_F(UIManagerTest, LaunchBuildsTheLayersAndClosesEveryScreen) {
    Init();
    // All four layers are made, in drawing order and with sorting orders 1000 apart, although no
    // screen here belongs to the first or the last.
    EXPECT_EQ(Children(*_rootObject), (Strings{"[-1 000] Layer 0 (HUD)", "[0] Layer 1 (Common)",
                                               "[1 000] Layer 2 (Popups)", "[2 000] Layer 3 (Topmost)"}));
    EXPECT_EQ(Children(*Manager.LayerObject(UILayerEnum::Common)), (Strings{"UIAlpha", "UIBeta"}));
    EXPECT_EQ(Children(*Manager.LayerObject(UILayerEnum::Popups)), (Strings{"UIPopup"}));
    // Closing at launch sets the state without running the deactivation hooks: handing over the
    // models is all that is recorded.
    EXPECT_EQ(Journal(), (Strings{"A:ModelSet", "B:ModelSet", "P:ModelSet"}));
    for (UIBaseController<>* controller : _controllers) {
        EXPECT_EQ(controller->State(), UIStateEnum::Closed);
        // Closing switches off the `Canvas` component and the listed children, while the screen's
        // object itself stays active.
        EXPECT_FALSE(CanvasOf(*controller).Owner().GetComponent<Canvas>()->Enabled());
        EXPECT_FALSE(CanvasOf(*controller).Owner().FindChild("Extra")->ActiveSelf());
        EXPECT_TRUE(CanvasOf(*controller).Owner().ActiveSelf()) << "the bindings keep following the model";
    }
    EXPECT_EQ(Alpha->Model, Manager.GetModel<Screens::UIAlphaModel>());
    // Models are found by base class too, so `UIBaseCanvasModel` matches all three and the first
    // in the list is returned. Controllers are matched by their exact class, as checked below.
    EXPECT_EQ(Manager.GetModel<UIBaseCanvasModel>(), _models[0]) << "a base class finds the first";
    EXPECT_EQ(Manager.GetController<UIBetaController>(), Beta);
    EXPECT_EQ(Manager.GetController<UIBaseController<>>(), nullptr) << "only the exact class";
    Frame();
    EXPECT_EQ(Alpha->Updates, 0) << "no per-frame hook for a closed screen";
}

TEST_F(UIManagerTest, OpeningRunsTheHooksInOrderAndComesOnTopOfItsLayer) {
    Init();
    Journal().clear();
    // After the controller's type come three flags: open or close, skip the animation, and wait
    // for the controller before animating. `ActivateUIAsync` takes the same three.
    auto open = Manager.ActivateUIControllerAsync(Core::TypeToken::Of<UIAlphaController>(), true, false, false);
    EXPECT_EQ(Alpha->State(), UIStateEnum::Opening);
    // `OnActivate` starts inside the call, before any frame, while the hooks after it wait for the
    // opening to go on.
    EXPECT_EQ(Journal(), Strings{"A:Activate"});
    EXPECT_EQ(Run<UIAlphaController>(std::move(open)), UIStateEnum::Opened);
    EXPECT_EQ(Journal(), (Strings{"A:Activate", "A:AfterActivate", "A:Opened"}));
    EXPECT_GE(Alpha->Updates, 1) << "one call right after the activation";
    EXPECT_TRUE(CanvasOf(*Alpha).Owner().GetComponent<Canvas>()->Enabled());
    EXPECT_EQ(CanvasName(*Alpha), "[*] UIAlpha");

    // Opening Beta puts it above Alpha, so the next call has something to change when it asks for
    // the already open Alpha again.
    EXPECT_EQ(Run<UIBetaController>(Beta->ActivateUIAsync(true, true, false)), UIStateEnum::Opened);
    Journal().clear();
    // No frames are allowed, so the task has to be complete when the call returns.
    EXPECT_EQ(Run<UIAlphaController>(Alpha->ActivateUIAsync(true, false, false), 0), UIStateEnum::Opened)
        << "an open screen answers at once";
    EXPECT_TRUE(Journal().empty()) << "and runs no hook";
    EXPECT_EQ(Children(*Manager.LayerObject(UILayerEnum::Common)), (Strings{"[*] UIBeta", "[*] UIAlpha"}))
        << "but comes on top again";
    const auto drawOrder = [&](const UIBaseController<>& screen) {
        return CanvasOf(screen).Owner().GetComponent<Canvas>()->SortingOrder;
    };
    EXPECT_GT(drawOrder(*Alpha), drawOrder(*Beta)) << "and is drawn over it";
    EXPECT_EQ(Run<UIPopupController>(Popup->ActivateUIAsync(true, true, false)), UIStateEnum::Opened);
    EXPECT_GT(drawOrder(*Popup), drawOrder(*Alpha)) << "a popup over every screen of the layers below";
    Journal().clear();

    EXPECT_EQ(Run<UIAlphaController>(Alpha->ActivateUIAsync(false, false, false)), UIStateEnum::Closed);
    EXPECT_EQ(Journal(), (Strings{"A:Deactivate", "A:AfterDeactivate"}));
    // "[*]" marks an open screen and "[ ]" one that was closed after being open; a screen not
    // opened since launch has no mark. Closing leaves Alpha in its place in the layer.
    EXPECT_EQ(Children(*Manager.LayerObject(UILayerEnum::Common)), (Strings{"[*] UIBeta", "[ ] UIAlpha"}));
    EXPECT_FALSE(CanvasOf(*Alpha).Owner().GetComponent<Canvas>()->Enabled());
    EXPECT_EQ(Run<UIAlphaController>(Alpha->ActivateUIAsync(false, false, false), 0), UIStateEnum::Closed);
}

TEST_F(UIManagerTest, WaitingForTheControllerHoldsTheAnimationBack) {
    Init();
    // With the gate set, `OnActivate` does not finish until `SetResult` below.
    Alpha->Gate.emplace();
    std::vector<UICanvasEventEnum> events;
    auto seen = Alpha->Model->UICanvasEvents.Subscribe([&](UICanvasEventEnum event) { events.push_back(event); });
    // The last flag makes the animation wait for the controller. The state may already change, but
    // the canvas gets no request yet.
    auto open = Alpha->ActivateUIAsync(true, false, true);
    Frame(3);
    EXPECT_TRUE(events.empty()) << "no request before the controller is done";
    Alpha->Gate->SetResult();
    Frame();
    // The canvas answers within the request's own notice, so a later listener may hear the answer first.
    EXPECT_THAT(events, testing::UnorderedElementsAre(UICanvasEventEnum::RequestOpenAnimation,
                                                      UICanvasEventEnum::OpenAnimationCompleted));
    EXPECT_EQ(Run<UIAlphaController>(std::move(open)), UIStateEnum::Opened);
    // The handler writes to `events`, a local that is destroyed before the model, so it has to be
    // disposed here.
    seen.Dispose();
}

TEST_F(UIManagerTest, AnOvertakenCallSetsNoStateAndRunsNoHooks) {
    Init();
    Journal().clear();
    // Open, then close before the opening is over: the close wins.
    auto open = Alpha->ActivateUIAsync(true, true, false);
    auto close = Alpha->ActivateUIAsync(false, true, false);
    EXPECT_EQ(Run<UIAlphaController>(std::move(close)), UIStateEnum::Closed);
    // The overtaken call still ends, so whoever awaits it is not left waiting.
    ASSERT_TRUE(open.IsCompleted());
    EXPECT_EQ(Alpha->State(), UIStateEnum::Closed);
    // `OnActivate` had already run inside the first call. What is absent is "A:AfterActivate" and
    // "A:Opened", which belong to an opening that was completed.
    EXPECT_EQ(Journal(), (Strings{"A:Activate", "A:Deactivate", "A:AfterDeactivate"}));

    // Opened, then closed and opened again within a frame: it stays open and its hooks do not run again.
    EXPECT_EQ(Run<UIAlphaController>(Alpha->ActivateUIAsync(true, true, false)), UIStateEnum::Opened);
    Journal().clear();
    auto closeAgain = Alpha->ActivateUIAsync(false, true, false);
    auto reopen = Alpha->ActivateUIAsync(true, true, false);
    EXPECT_EQ(Run<UIAlphaController>(std::move(reopen)), UIStateEnum::Opened);
    ASSERT_TRUE(closeAgain.IsCompleted());
    EXPECT_EQ(Alpha->State(), UIStateEnum::Opened);
    // `OnDeactivate` had begun inside the close call, so it is recorded, but "A:AfterDeactivate"
    // is not. The reopening adds "A:Opened" without a new "A:Activate".
    EXPECT_EQ(Journal(), (Strings{"A:Deactivate", "A:Opened"}));
    EXPECT_EQ(CanvasName(*Alpha), "[*] UIAlpha") << "the overtaken close did not detach it";
    EXPECT_TRUE(CanvasOf(*Alpha).Owner().GetComponent<Canvas>()->Enabled());
}

TEST_F(UIManagerTest, ASecondOpenWhileOpeningWaitsForTheFirst) {
    Init();
    Journal().clear();
    auto first = Alpha->ActivateUIAsync(true, false, false);
    // The second call finds the screen in `Opening` and shares the outcome: it answers `Opened`
    // without starting the activation again.
    auto second = Alpha->ActivateUIAsync(true, false, false);
    EXPECT_EQ(Run<UIAlphaController>(std::move(second)), UIStateEnum::Opened);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(Journal(), (Strings{"A:Activate", "A:AfterActivate", "A:Opened"})) << "the hooks ran once";
}

TEST_F(UIManagerTest, UnknownControllersAnswerClosedAndTheSafeAreaReachesEveryone) {
    Init();
    // The base class is no screen's exact type, so there is nothing to open, and the call answers
    // without waiting for a frame.
    auto unknown = Manager.ActivateUIControllerAsync(Core::TypeToken::Of<UIBaseController<>>(), true, false, false);
    ASSERT_TRUE(unknown.IsCompleted());
    EXPECT_EQ(unknown.Result(), UIStateEnum::Closed);

    const Rect area{10, 20, 1260, 680};
    // The area reaches the root and the models within this call, including those of closed
    // screens; no frame is stepped before the checks.
    Services::Get<Model::UIResolutionHelper>().Feed({1280, 720}, area);
    EXPECT_EQ(Root->SafeArea.Value(), area);
    for (UIBaseCanvasModel* model : _models) EXPECT_EQ(model->SafeArea.Value(), area);
}

TEST_F(UIManagerTest, AScreenWithoutItsTemplateHasNoCanvas) {
    // Both this and the expected message are set before `Init`, because the canvases are loaded
    // there.
    Provider.Missing.insert("UICanvas/UIBeta");
    Testing::ExpectLog("Canvas UICanvas/UIBeta not found!");
    Init();
    EXPECT_EQ(Children(*Manager.LayerObject(UILayerEnum::Common)), (Strings{"UIAlpha"}));
    // The controller is still closed like the others, so a missing canvas does not leave its state
    // at `Init`.
    EXPECT_EQ(Beta->State(), UIStateEnum::Closed);
}

TEST_F(UIManagerTest, DisposingDestroysTheScreensBeforeTheModels) {
    Init();
    EXPECT_EQ(Run<UIAlphaController>(Alpha->ActivateUIAsync(true, true, false)), UIStateEnum::Opened);
    Manager.Dispose();
    // `Dispose` empties the fixture's own pointer lists. The models and controllers stay alive in
    // the owning lists, so anything that lets go of them late still finds them.
    EXPECT_TRUE(_models.empty());
    EXPECT_TRUE(_controllers.empty());
    // A frame after the disposal, so that whatever is left in the world gets updated once without
    // its screens.
    Frame();
}

TEST_F(UIManagerTest, AnAnimatedScreenAnswersWhenItsAnimatorReachesTheEnd) {
    // Set before `Init`, because the provider picks the template when the canvases are loaded.
    Provider.Animated = true;
    Init();
    auto& group = *CanvasOf(*Alpha).Owner().GetComponent<CanvasGroup>();
    SceneObject& shown = *CanvasOf(*Alpha).Owner().FindChild("Shown");
    EXPECT_FALSE(shown.ActiveSelf()) << "closed at launch";
    Frame();
    EXPECT_FLOAT_EQ(group.Alpha, 0.0f);

    auto open = Alpha->ActivateUIAsync(true, false, false);
    // No frame has run yet: the visibility follows the `Opening` state, not the end of the fade.
    EXPECT_TRUE(shown.ActiveSelf()) << "shown from the opening on";
    // Three frames of 0.02 s make 0.06 s, which is inside the fade, so the group is partly visible
    // and the task still open.
    Frame(3);
    EXPECT_FALSE(open.IsCompleted()) << "the fade takes 0.15 s";
    EXPECT_GT(group.Alpha, 0.0f);
    // Up to ten more frames bring the total to 0.26 s, enough for a fade of 0.15 s.
    EXPECT_EQ(Run<UIAlphaController>(std::move(open), 10), UIStateEnum::Opened);
    Frame();
    EXPECT_FLOAT_EQ(group.Alpha, 1.0f);

    auto close = Alpha->ActivateUIAsync(false, false, false);
    EXPECT_EQ(Run<UIAlphaController>(std::move(close), 12), UIStateEnum::Closed);
    Frame();
    EXPECT_FLOAT_EQ(group.Alpha, 0.0f);
    EXPECT_FALSE(shown.ActiveSelf());
    // Skipping the animation jumps the animator to its end at once.
    EXPECT_EQ(Run<UIAlphaController>(Alpha->ActivateUIAsync(true, true, false)), UIStateEnum::Opened);
    Frame();
    EXPECT_FLOAT_EQ(group.Alpha, 1.0f);
}

TEST(UICanvasProviderTest, TheTemplateIsNamedAfterTheModelWithoutModel) {
    // Reports `UIAlphaModel` as its type, so the expected path shows that the name comes from
    // `TargetType` and not from the C++ class. The ending "Model" is cut: "UIAlphaModel" becomes
    // "UIAlpha".
    struct Probe : UIBaseCanvasModel {
        UILayerEnum Layer() const override { return UILayerEnum::Common; }
        const TypeInfo& TargetType() const override { return TypeInfo::Of<Screens::UIAlphaModel>(); }
        void* TargetSelf() override { return this; }
    } probe;
    EXPECT_EQ(UICanvasProvider::TemplatePath("UICanvas", probe), "UICanvas/UIAlpha");
}

}  // namespace
}  // namespace Mitosa::Testing
