/*
 * Checks that SafeAreaBinding moves a panel's anchors to the share of the screen that a bound
 * rectangle covers, and that UIResolutionHelper reports a screen change in a fixed order. Panel
 * builds a root holding the model and a child holding the binding; a test then sets the model's
 * rectangle, runs a Frame and reads the anchors. The expected anchors rest on the 1080 by 2000
 * screen that the fixture reports. The helper test needs no panel and changes the screen itself.
 */
#include "ui/widgets/safe_area_binding.h"

#include <gtest/gtest.h>

#include "binding/binding_target.h"
#include "binding/binding_types.h"
#include "engine/canvas/canvas_types.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/render_types.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/template_loader.h"
#include "engine/scene/world.h"
#include "model/room/ui_resolution_helper.h"
#include "ui/manager/ui_canvas_bindings.h"

namespace Mitosa::Testing::SafeAreaTypes {

struct PanelModel : Binding::Base::BaseBindingBehaviourTarget {
    Binding::RectProperty SafeArea;
    REFLECT_CLASS(PanelModel, (Binding::Base::BaseBindingBehaviourTarget), (SafeArea), (), ())
};

}  // namespace Mitosa::Testing::SafeAreaTypes

namespace Mitosa::Testing {
namespace {

using namespace Mitosa::UI;
using SafeAreaTypes::PanelModel;

class SafeAreaTest : public testing::Test {
protected:
    // The member initialisers run before this body, so the engine already exists when the types
    // are registered and the screen is reported.
    SafeAreaTest() {
        RegisterRenderTypes();
        RegisterCanvasTypes();
        Binding::RegisterBindingTypes();
        RegisterUITypes();
        SceneTypes::Current().RegisterComponent<PanelModel>();
        Screen::Current().Report({1080, 2000}, 1.0f);
    }

    /// A panel anchored over its whole parent, following the model's safe area.
    SafeAreaBinding& Panel(SafeAreaModeEnum mode, glm::vec4 weights = glm::vec4(1.0f)) {
        SceneObject& root = World::Current().ActiveScene().CreateObject("Screen");
        // Points at the model made last: the table test builds a new root for each case and sets
        // the rectangle on that one.
        _model = &root.AddComponent<PanelModel>();
        SceneObject& panel = root.CreateChild("Panel");
        panel.AddComponent<RectTransform>().Stretch();
        // Inactive while it is filled in, so that the binding first becomes active with its path,
        // mode and weights in place.
        panel.SetActive(false);
        auto& binding = panel.AddComponent<SafeAreaBinding>();
        binding.Path = "SafeArea";
        binding.Mode = mode;
        binding.Left = weights.x;
        binding.Bottom = weights.y;
        binding.Right = weights.z;
        binding.Top = weights.w;
        panel.SetActive(true);
        return binding;
    }
    RectTransform& RectOf(SafeAreaBinding& binding) { return *binding.Owner().GetComponent<RectTransform>(); }
    void Frame() { _engine.Step(0.02, 1); }

    Engine _engine{EngineOptions{.VirtualClock = true}};
    PanelModel* _model = nullptr;
};

TEST_F(SafeAreaTest, AnchorsMoveTowardTheSafeAreaByTheWeightsOfTheMode) {
    struct Case {
        std::string_view Name;
        SafeAreaModeEnum Mode;
        glm::vec4 Weights;  // left, bottom, right, top
        Vector2 Min, Max;
    };
    const glm::vec4 all(1.0f);
    // With the rectangle set below, left is 10/1080, bottom 100/2000 = 0.05, right (10 +
    // 1060)/1080 and top (100 + 1820)/2000 = 0.96. A side that the mode leaves out stays at 0 or 1
    // even with a weight of one. In the held case a bottom weight of -0.2 acts as 0 and a top
    // weight of 1.5 as 1; unheld, the top would land at 0.94.
    const Case cases[] = {
        {"vertical", SafeAreaModeEnum::VerticalScale, all, {0.0f, 0.05f}, {1.0f, 0.96f}},
        {"full", SafeAreaModeEnum::FullScale, all, {10.0f / 1080.0f, 0.05f}, {1070.0f / 1080.0f, 0.96f}},
        {"horizontal", SafeAreaModeEnum::HorizontalScale, all, {10.0f / 1080.0f, 0.0f}, {1070.0f / 1080.0f, 1.0f}},
        {"top only", SafeAreaModeEnum::Custom, {0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.96f}},
        {"held to 0..1", SafeAreaModeEnum::Custom, {0.0f, -0.2f, 0.0f, 1.5f}, {0.0f, 0.0f}, {1.0f, 0.96f}},
        {"disabled", SafeAreaModeEnum::Disabled, all, {0.0f, 0.0f}, {1.0f, 1.0f}},
    };
    for (const Case& test : cases) {
        SafeAreaBinding& binding = Panel(test.Mode, test.Weights);
        _model->SafeArea.SetValue(Rect{10.0f, 100.0f, 1060.0f, 1820.0f});
        Frame();
        const RectTransform& rect = RectOf(binding);
        EXPECT_NEAR(rect.AnchorMin().x, test.Min.x, 1e-5f) << test.Name;
        EXPECT_NEAR(rect.AnchorMin().y, test.Min.y, 1e-5f) << test.Name;
        EXPECT_NEAR(rect.AnchorMax().x, test.Max.x, 1e-5f) << test.Name;
        EXPECT_NEAR(rect.AnchorMax().y, test.Max.y, 1e-5f) << test.Name;
        EXPECT_FALSE(binding.Enabled()) << "written once, then off";
    }
}

// Position and width are usable here, so a binding that ignored the zero height would put the
// lower anchor at 0.05; the stretched 0 to 1 must remain instead.
TEST_F(SafeAreaTest, NoHeightMeansNothingKnownYet) {
    SafeAreaBinding& binding = Panel(SafeAreaModeEnum::FullScale);
    _model->SafeArea.SetValue(Rect{10.0f, 100.0f, 1060.0f, 0.0f});
    Frame();
    EXPECT_EQ(RectOf(binding).AnchorMin(), Vector2(0.0f));
    EXPECT_EQ(RectOf(binding).AnchorMax(), Vector2(1.0f));
}

TEST_F(SafeAreaTest, TheWatchPublishesANewSizeAfterItsValues) {
    auto& helper = Model::UIResolutionHelper::Current();
    helper.Initialize();
    std::vector<std::string> heard;
    auto sizes =
        helper.ScreenSize().Subscribe([&](Vector2Int size) { heard.push_back("size " + std::to_string(size.x)); });
    auto areas = helper.SafeArea().Subscribe(
        [&](const Rect& area) { heard.push_back("area " + std::to_string(int(area.Width))); });
    auto switches = helper.OnScreenResolutionSwitched().Subscribe([&](const Model::ResolutionSwitched& change) {
        heard.push_back("switch " + std::to_string(change.OldSize.x) + ">" + std::to_string(change.Size.x));
        EXPECT_EQ(helper.ScreenSize().Value(), change.Size) << "the values first";
    });
    // Drops whatever was recorded while subscribing, so that the list holds only what the frames
    // bring.
    heard.clear();
    Frame();
    EXPECT_TRUE(heard.empty()) << "nothing changed";
    Screen::Current().Report({1280, 720}, 1.0f);
    // Two frames for one change: an event repeated by the second would lengthen the list and fail
    // the comparison.
    Frame();
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"size 1280", "area 1280", "switch 1080>1280"}));
    // The handlers capture `heard` by reference and the helper outlives this function, so they
    // have to go before it does.
    sizes.Dispose();
    areas.Dispose();
    switches.Dispose();
}

}  // namespace
}  // namespace Mitosa::Testing
