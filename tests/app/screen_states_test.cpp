// The real screen manager inside the whole client: game states open and close screens on their layers, with and
// without animations; a language change re-labels an open screen and outlives a restart; the safe area reaches
// the anchors of an open screen.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/states/launch_states.h"
#include "client_fixture.h"
#include "core/gamestate/base_game_state.h"
#include "engine/base/type_registry.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/scene/application.h"
#include "engine/scene/resources.h"
#include "model/app/app_access.h"
#include "net/connector/server_connector_node.h"
#include "storage/settings_storage.h"
#include "ui/localization/localization_service.h"
#include "ui/manager/ui_base_controller.h"
#include "ui/manager/ui_canvas.h"
#include "ui/manager/ui_manager_node.h"

// In a named namespace: the registry names classes by their source names.
namespace Mitosa::App::Testing::StateScreens {

using namespace Mitosa::UI;

struct UIStripModel : UIBaseCanvasModel {
    UILayerEnum Layer() const override { return UILayerEnum::HUD; }
    REFLECT_TARGET(UIStripModel, (UIBaseCanvasModel), (), (), ())
};
struct UIBoardModel : UIBaseCanvasModel {
    UILayerEnum Layer() const override { return UILayerEnum::Common; }
    REFLECT_TARGET(UIBoardModel, (UIBaseCanvasModel), (), (), ())
};
struct UINoticeModel : UIBaseCanvasModel {
    UILayerEnum Layer() const override { return UILayerEnum::Popups; }
    REFLECT_TARGET(UINoticeModel, (UIBaseCanvasModel), (), (), ())
};

struct UIStripController : UIBaseController<UIStripModel> {
    void OnModelSet() override {}
    REFLECT_INJECTABLE(UIStripController, (UIBaseController<UIStripModel>), (), (), ())
};
struct UIBoardController : UIBaseController<UIBoardModel> {
    void OnModelSet() override {}
    REFLECT_INJECTABLE(UIBoardController, (UIBaseController<UIBoardModel>), (), (), ())
};
struct UINoticeController : UIBaseController<UINoticeModel> {
    void OnModelSet() override {}
    REFLECT_INJECTABLE(UINoticeController, (UIBaseController<UINoticeModel>), (), (), ())
};

/// The strip on the HUD and the board below the popups.
class BoardState final : public Core::BaseGameState {
protected:
    void BuildActivationSchema() override {
        ActivateUI<UIStripController>(true);
        ActivateUI<UIBoardController>(true);
    }
    void BuildDeactivationSchema() override {
        ActivateUI<UIStripController>(false);
        ActivateUI<UIBoardController>(false);
    }
    REFLECT_INJECTABLE(BoardState, (Core::BaseGameState), (), (), ())
};

class NoticeState final : public Core::BaseGameState {
protected:
    void BuildActivationSchema() override { ActivateUI<UINoticeController>(true); }
    void BuildDeactivationSchema() override { ActivateUI<UINoticeController>(false); }
    REFLECT_INJECTABLE(NoticeState, (Core::BaseGameState), (), (), ())
};

}  // namespace Mitosa::App::Testing::StateScreens

namespace Mitosa::App::Testing {
namespace {

using namespace StateScreens;
using Core::StateSwitchFlagsEnum;
using UI::UIStateEnum;
using Strings = std::vector<std::string>;
using Localization = Core::Localization::LocalizationService;

/// Every screen fades in and out with the shared screen animator.
std::string CanvasTemplate(std::string_view name, std::string_view content = "") {
    return fmt::format(R"(<Object name="{0}">
  <RectTransform/><Canvas/><CanvasGroup/><GraphicRaycaster/>
  <UICanvas/>
  <Animator Controller="Animators/Screen"/>
  <UICanvasAnimatorBinding Path="UIState"/>
  {1}
</Object>)",
                       name, content);
}

/// The board carries a translated title and a panel that keeps to the safe area.
constexpr std::string_view kBoardContent = R"(
  <Object name="Title"><RectTransform/><Label/><LocalizationBinding Key="UI//Settings/title"/></Object>
  <Object name="Panel"><RectTransform/><SafeAreaBinding Path="SafeArea"/></Object>)";

class ScreenStatesTest : public ClientFixture {
protected:
    ScreenStatesTest() {
        // The game's own assets, and the test screens' templates beside them.
        std::filesystem::copy(std::filesystem::canonical(Resources::BesideExecutable()), _assets.Path(),
                              std::filesystem::copy_options::recursive);
        _assets.Write("Templates/UICanvas/UIStrip.xml", CanvasTemplate("UIStrip"));
        _assets.Write("Templates/UICanvas/UIBoard.xml", CanvasTemplate("UIBoard", kBoardContent));
        _assets.Write("Templates/UICanvas/UINotice.xml", CanvasTemplate("UINotice"));
        _assetsRoot = _assets.Path();
        _engine.reset();
        StartEngine();
    }
    // The engine ends before its assets folder goes.
    ~ScreenStatesTest() override { _engine.reset(); }

    /// Launches to the menu and waits out the client's own return to it: with no server, the connector resets
    /// to the disconnected menu a second after it starts, which would cut into a switch of the test's.
    void LaunchToQuietMenu() {
        LaunchToMenu(false);
        WaitOutTheConnector();
    }
    void WaitOutTheConnector() {
        _engine->Step(kFrame, static_cast<int>(Net::ServerConnectorNode::kDisconnectedDelay / kFrame) + 10);
        ASSERT_TRUE(States().CurrentState().Is<DisconnectedState>() && States().CurrentState().IsReady);
    }

    /// Makes this engine's client know the test screens and states; before each launch.
    static void RegisterScreens() {
        UI::UIScreenTypes& screens = UI::UIScreenTypes::Current();
        screens.Register<UIStripController, UIStripModel>();
        screens.Register<UIBoardController, UIBoardModel>();
        screens.Register<UINoticeController, UINoticeModel>();
        TypeRegistry::Current().Register<BoardState>();
        TypeRegistry::Current().Register<NoticeState>();
    }

    UI::UIManager& Screens() { return Root().GetNodeInChildren<UI::UIManagerNode>()->Manager(); }
    UI::UIBaseController<>& Strip() { return *Screens().GetController<UIStripController>(); }
    UI::UIBaseController<>& Board() { return *Screens().GetController<UIBoardController>(); }
    UI::UIBaseController<>& Notice() { return *Screens().GetController<UINoticeController>(); }

    static SceneObject* CanvasOf(const UI::UIBaseController<>& controller) {
        SceneObject* found = nullptr;
        World::Current().ForEachObject([&](SceneObject& object) {
            if (auto* canvas = object.GetComponent<UI::UICanvas>();
                canvas && canvas->Model() == controller.BaseModel()) {
                found = &object;
            }
        });
        return found;
    }

    /// The test's own screens on the layer, in their order there; the game's screens share the layers.
    Strings Layer(UI::UILayerEnum layer) {
        Strings names;
        const SceneObject& host = *Screens().LayerObject(layer);
        for (std::size_t i = 0; i < host.ChildCount(); ++i) {
            const std::string& name = host.Child(i)->Name();
            for (const char* own : {"UIStrip", "UIBoard", "UINotice"}) {
                if (name.ends_with(own)) names.push_back(name);
            }
        }
        return names;
    }

    /// "strip/board/notice" as the three screens' states.
    std::string States3() {
        return fmt::format("{}/{}/{}", EnumName(Strip().State()), EnumName(Board().State()),
                           EnumName(Notice().State()));
    }

    /// Requests a switch and runs frames until it is over and no screen is animating; gives the screens' states
    /// at the end of every frame, without repeats. `_switchFrames` counts the frames it took.
    Strings Switch(const std::function<bool(Core::IGameStateModel&)>& request) {
        EXPECT_TRUE(request(States()));
        Strings seen;
        for (_switchFrames = 1; _switchFrames <= 120; ++_switchFrames) {
            Frames(1);
            const std::string now = States3();
            if (seen.empty() || seen.back() != now) seen.push_back(now);
            const bool moving = now.find("ing") != std::string::npos;
            if (States().CurrentState().IsReady && !moving) return seen;
        }
        ADD_FAILURE() << "the switch did not end";
        return seen;
    }

    static bool Saw(const Strings& seen, std::string_view states) {
        return std::ranges::find(seen, states) != seen.end();
    }

    std::string Title() { return CanvasOf(Board())->Find("Title")->GetComponent<Label>()->Text(); }

    Mitosa::Testing::TempFolder _assets;
    int _switchFrames = 0;
};

/// The screen animations last 0.15 s, nine frames; a switch without them is over in a frame or two.
constexpr int kAnimationFrames = 9;

TEST_F(ScreenStatesTest, TheStartWaitsForEveryCanvasThenStatesSwitchScreensOnTheirLayers) {
    RegisterScreens();
    Launch(false);
    ASSERT_TRUE(FramesUntil([&] { return _app->IsStarted(); }));
    // The tree came up only once every template was built and every screen closed; the loading screen is still
    // there, fading.
    EXPECT_TRUE(_app->LoadingRoot);
    EXPECT_EQ(States3(), "Closed/Closed/Closed");
    EXPECT_EQ(Layer(UI::UILayerEnum::HUD), Strings{"UIStrip"});
    EXPECT_EQ(Layer(UI::UILayerEnum::Common), Strings{"UIBoard"});
    EXPECT_EQ(Layer(UI::UILayerEnum::Popups), Strings{"UINotice"});
    ASSERT_TRUE(FramesUntil([&] { return States().CurrentState().Is<DisconnectedState>(); }));
    WaitOutTheConnector();

    // Without animations both screens of the state open together, at once and fully shown.
    EXPECT_EQ(Switch([](auto& s) { return s.template Set<BoardState>(StateSwitchFlagsEnum::SkipAnimations); }),
              (Strings{"Opening/Opening/Closed", "Opened/Opened/Closed"}));
    EXPECT_LE(_switchFrames, 2);
    EXPECT_EQ(Layer(UI::UILayerEnum::HUD), Strings{"[*] UIStrip"});
    EXPECT_EQ(Layer(UI::UILayerEnum::Common), Strings{"[*] UIBoard"});
    EXPECT_FLOAT_EQ(CanvasOf(Board())->GetComponent<CanvasGroup>()->Alpha, 1.0f);

    // A popup state over it animates in and, going back, out; the board stays open throughout.
    EXPECT_EQ(Switch([](auto& s) { return s.template Set<NoticeState>(StateSwitchFlagsEnum::Additive); }),
              (Strings{"Opened/Opened/Opening", "Opened/Opened/Opened"}));
    EXPECT_GE(_switchFrames, kAnimationFrames);
    EXPECT_EQ(Layer(UI::UILayerEnum::Popups), Strings{"[*] UINotice"});
    EXPECT_FLOAT_EQ(CanvasOf(Notice())->GetComponent<CanvasGroup>()->Alpha, 1.0f);
    EXPECT_EQ(Switch([](auto& s) { return s.Back(); }), (Strings{"Opened/Opened/Closing", "Opened/Opened/Closed"}));
    EXPECT_GE(_switchFrames, kAnimationFrames);
    EXPECT_EQ(Layer(UI::UILayerEnum::Popups), Strings{"[ ] UINotice"});
    EXPECT_TRUE(States().CurrentState().Is<BoardState>());

    // Leaving one state for another: the screens left close before the new one opens, or all at the same time.
    const Strings inTurn = Switch([](auto& s) { return s.template Set<NoticeState>(); });
    EXPECT_TRUE(Saw(inTurn, "Closing/Closing/Closed")) << fmt::format("{}", fmt::join(inTurn, ", "));
    EXPECT_TRUE(Saw(inTurn, "Closed/Closed/Opening")) << fmt::format("{}", fmt::join(inTurn, ", "));
    EXPECT_FALSE(Saw(inTurn, "Closing/Closing/Opening"));
    EXPECT_EQ(inTurn.back(), "Closed/Closed/Opened");
    EXPECT_GE(_switchFrames, 2 * kAnimationFrames);

    const Strings together =
        Switch([](auto& s) { return s.template Set<BoardState>(StateSwitchFlagsEnum::Simultaneous); });
    EXPECT_TRUE(Saw(together, "Opening/Opening/Closing")) << fmt::format("{}", fmt::join(together, ", "));
    EXPECT_EQ(together.back(), "Opened/Opened/Closed");
    EXPECT_LT(_switchFrames, 2 * kAnimationFrames);

    // The popup once more, in and out without animations.
    constexpr auto kQuickPopup = StateSwitchFlagsEnum::Additive | StateSwitchFlagsEnum::SkipAnimations;
    EXPECT_EQ(Switch([&](auto& s) { return s.template Set<NoticeState>(kQuickPopup); }),
              (Strings{"Opened/Opened/Opening", "Opened/Opened/Opened"}));
    EXPECT_LE(_switchFrames, 2);
    EXPECT_EQ(Switch([](auto& s) { return s.Back(StateSwitchFlagsEnum::SkipAnimations); }),
              (Strings{"Opened/Opened/Closing", "Opened/Opened/Closed"}));
    EXPECT_LE(_switchFrames, 2);
    EXPECT_TRUE(States().CurrentState().Is<BoardState>());

    // A reset without animations closes everything at once and leaves each canvas on its layer.
    EXPECT_EQ(Switch([](auto& s) { return s.template Reset<DisconnectedState>(StateSwitchFlagsEnum::SkipAnimations); }),
              (Strings{"Closing/Closing/Closed", "Closed/Closed/Closed"}));
    EXPECT_LE(_switchFrames, 2);
    EXPECT_EQ(Layer(UI::UILayerEnum::HUD), Strings{"[ ] UIStrip"});
    EXPECT_EQ(Layer(UI::UILayerEnum::Common), Strings{"[ ] UIBoard"});
    EXPECT_EQ(Layer(UI::UILayerEnum::Popups), Strings{"[ ] UINotice"});
}

TEST_F(ScreenStatesTest, AChosenLanguageRelabelsTheOpenScreenAtOnceAndOutlivesARestart) {
    RegisterScreens();
    LaunchToQuietMenu();
    Switch([](auto& s) { return s.template Set<BoardState>(StateSwitchFlagsEnum::SkipAnimations); });
    EXPECT_EQ(Localization::LocaleCode(), "en");
    EXPECT_EQ(Title(), "Settings");

    // As the settings screen does.
    Localization::SetLocale("fr", {});
    EXPECT_EQ(Localization::LocaleCode(), "fr") << "the tables are read already";
    Frames(1);
    EXPECT_EQ(Title(), "Réglages");
    EXPECT_EQ(Model::AppAccess::Prefs()->Locale.Value(), "fr") << "the settings follow the language chosen";

    // Quit as the game does, which saves the records, and start again on the same data folder.
    Application::Current().Quit();

    _engine.reset();
    StartEngine();
    RegisterScreens();
    LaunchToQuietMenu();
    EXPECT_EQ(Localization::LocaleCode(), "fr") << "the system language is English, the stored choice wins";
    Switch([](auto& s) { return s.template Set<BoardState>(StateSwitchFlagsEnum::SkipAnimations); });
    EXPECT_EQ(Title(), "Réglages");
}

TEST_F(ScreenStatesTest, ASafeAreaMovesTheAnchorsOfAnOpenScreen) {
    RegisterScreens();
    LaunchToQuietMenu();
    Switch([](auto& s) { return s.template Set<BoardState>(StateSwitchFlagsEnum::SkipAnimations); });
    const RectTransform& panel = *CanvasOf(Board())->Find("Panel")->GetComponent<RectTransform>();
    EXPECT_EQ(panel.AnchorMin(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(panel.AnchorMax(), Vector2(1.0f, 1.0f));

    // A notch on the left and a bar along the top of the 1280 x 720 screen.
    Screen::Current().ReportSafeArea(Rect{64.0f, 0.0f, 1216.0f, 684.0f});
    // The watch reads a moved area again a frame later, to let a rotation settle; the panel follows at once.
    Frames(2);
    EXPECT_FLOAT_EQ(panel.AnchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(panel.AnchorMin().y, 0.0f);
    EXPECT_FLOAT_EQ(panel.AnchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(panel.AnchorMax().y, 0.95f);
    EXPECT_EQ(Root().Resolution().SafeArea().Value().X, 64.0f) << "the application events see the same area";
}

}  // namespace
}  // namespace Mitosa::App::Testing
