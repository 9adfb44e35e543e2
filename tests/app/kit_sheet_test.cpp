// Draws the widget kit offscreen at the reference size, with the bindings that drive its switch and stick.
#include <gtest/gtest.h>

#include <filesystem>

#include "binding/binding_target.h"
#include "binding/binding_types.h"
#include "binding/properties.h"
#include "binding/property_kinds.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_types.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/text_label_layout.h"
#include "engine/desktop/png_file.h"
#include "engine/input/input_control.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_types.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/glyph_atlas.h"
#include "engine/scene/animator/animator.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/template_loader.h"
#include "engine/scene/world.h"
#include "foundation/rx/reactive_command.h"
#include "support/offscreen_picture.h"
#include "ui/manager/ui_canvas_bindings.h"
#include "ui/widgets/joystick_binding.h"

namespace Mitosa::App::Testing::KitTypes {

/// What a settings or battle screen would hand the kit's switches and stick.
struct KitModel : Binding::Base::BaseBindingBehaviourTarget {
    Binding::BoolProperty Sound;
    Binding::BoolProperty Music;
    UI::JoystickProperty Joystick;
    REFLECT_CLASS(KitModel, (Binding::Base::BaseBindingBehaviourTarget), (Sound, Music, Joystick), (), ())
};

/// A pointer that the test moves by hand, in screen pixels from the lower left.
class HandPointer final : public Model::IPointerInput {
public:
    // Send leaves this property at its default value, and it raises neither the swipe streams nor
    // the raw one below. Code that listens to those gets nothing from this pointer.
    const Rx::IReadOnlyReactiveProperty<Model::PrimaryPointer>& GetPrimaryPointer() const override { return _primary; }
    Rx::Observable<Model::SwipeData> Swipe() const override { return _swipe.AsObservable(); }
    Rx::Observable<Model::SwipeData> EagerSwipe() const override { return _swipe.AsObservable(); }
    Rx::Observable<Model::PointerData> RawPointer() const override { return _raw.AsObservable(); }

    // Raises exactly one of the three commands. Any phase other than Down and Move counts as a
    // release.
    void Send(Model::PointerPhaseEnum phase, Vector2 at) {
        Model::PointerData data;
        data.Phase = phase;
        data.Position = at;
        (phase == Model::PointerPhaseEnum::Down   ? Pressed
         : phase == Model::PointerPhaseEnum::Move ? Dragged
                                                  : Released)
            .Raise(data);
    }

private:
    Rx::ReactiveProperty<Model::PrimaryPointer> _primary;
    Rx::ReactiveCommand<Model::SwipeData> _swipe;
    Rx::ReactiveCommand<Model::PointerData> _raw;
};

}  // namespace Mitosa::App::Testing::KitTypes

namespace Mitosa::App::Testing {
namespace {

using KitTypes::KitModel;
using Rgb = std::array<int, 3>;

constexpr Vector2Int kSize{1280, 720};

// SetUp builds the kit in a world seen by one camera, and each test then changes the model,
// pointer or animator, steps the engine and checks the result. Pixel checks read the last drawn
// frame, so a change shows in At only after another DrawFrame.
class KitSheetTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(_offscreen.Open("Kit", kSize, error)) << error;
        RegisterRenderTypes();
        RegisterCanvasTypes();
        Binding::RegisterBindingTypes();
        UI::RegisterUITypes();
        // The markup below names KitModel as a component, so the type has to be registered before
        // the template is built.
        SceneTypes::Current().RegisterComponent<KitModel>();

        SceneObject& eye = World::Current().Add(std::make_unique<SceneObject>("Camera"));
        eye.SetLocalPosition({0, 0, -10});
        Camera& camera = eye.AddComponent<Camera>();
        _camera = &camera;
        camera.OrthographicSize = 6.0f;
        camera.Background = *Color::FromHex("#0B1E2A");

        TemplateResult kit =
            TemplateLoader::Current().Build(R"(<Object template="Templates/KitSheet"><KitModel/></Object>)", "Kit.xml");
        ASSERT_TRUE(kit.Root) << kit.Error->ToString();
        _kit = &World::Current().Add(std::move(kit.Root));
        _kit->GetComponent<Canvas>()->WorldCamera = &camera;
        _model = _kit->GetComponent<KitModel>();
        _model->Sound.SetValue(true);
        // No pointer is attached, so nothing steers the stick while the sheet is drawn. The
        // steering test replaces this data with its own pointer.
        _model->Joystick.SetValue(UI::JoystickData{nullptr, &camera, false});
        Dropdown& language = *_kit->Find("Fields/Language")->GetComponent<Dropdown>();
        // The options go in first, so that the value 2 has an entry to select.
        language.SetOptions({{"English"}, {"Русский"}, {"Français"}, {"Português"}});
        language.SetValue(2);
        _kit->Find("Dialog")->GetComponent<Animator>()->SetTrigger("OpenedTrigger");
        // The stick leans up and right, so that its lit quadrant shows.
        auto& stick = *_kit->Find("Joystick")->GetComponent<UI::JoystickBinding>();
        // Seen from above, the stick's centre is at (640, 612), so this offset puts the knob at
        // (640 + 22, 612 - 22) = (662, 590), where the palette test looks for it.
        stick.Handle->SetAnchoredPosition({22, 22});
        stick.Quadrant1->SetEnabled(true);
    }

    void TearDown() override { _offscreen.Close(); }

    /// Draws a frame and keeps its pixels, saved beside the other test output for a person to look at.
    void DrawFrame(const char* name) {
        // Drawing also moves time on by 3 × 0.02 = 0.06 s, which lets pending changes reach the
        // picture but also advances any running animation.
        _engine.Step(0.02, 3);
        _frame = _offscreen.Draw();
        const auto file = std::filesystem::path(testing::TempDir()) / fmt::format("mitosa-{}.png", name);
        std::string error;
        EXPECT_TRUE(SavePng(_frame, file, error)) << error;
    }

    /// Reference pixels from the top left; the devices take screen pixels from the bottom left.
    void MoveTo(Vector2 at) {
        // The flip turns (90, 160) from the top into (90, 560) from the bottom.
        InputSystem::Current().Devices().MouseMoved({at.x, float(kSize.y) - at.y});
        _engine.Step(0.02);
    }

    Rgb At(Vector2 at) const {
        // Rows count from the top, with four bytes to a pixel, of which the alpha is dropped. The
        // point must lie inside the picture, and a frame must have been drawn before.
        const std::uint8_t* pixel = _frame.Row(int(at.y)) + int(at.x) * 4;
        return {pixel[0], pixel[1], pixel[2]};
    }

    static void ExpectNear(const Rgb& seen, const char* hex, const char* what) {
        const Color32 wanted = Color32::From(*Color::FromHex(hex));
        const Rgb expected{wanted.R, wanted.G, wanted.B};
        // Six levels leave room for blending yet keep the closest colours apart: the background
        // (11, 30, 42) and the card (16, 39, 55) differ by 9 in green and 13 in blue.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[i], expected[i], 6) << what << ": channel " << i;
    }
    static int Brightness(const Rgb& pixel) { return pixel[0] + pixel[1] + pixel[2]; }

    Engine _engine{EngineOptions{.VirtualClock = true}};
    ::Mitosa::Testing::OffscreenPicture _offscreen;
    // These three point into objects that the world owns, and stay useful only as long as those
    // live.
    SceneObject* _kit = nullptr;
    KitModel* _model = nullptr;
    Camera* _camera = nullptr;
    Image _frame;
};

TEST_F(KitSheetTest, DrawsEveryWidgetInThePalette) {
    DrawFrame("kit-sheet");
    ExpectNear(At({436, 400}), "#0B1E2A", "the background between the cards");
    ExpectNear(At({30, 400}), "#102737", "the card of the buttons");
    ExpectNear(At({90, 160}), "#5BE37D", "the face of the play button");
    ExpectNear(At({224, 220}), "#3AAE5C", "the lip under it");
    // A lit switch shows track on the left and knob on the right. Switched off, the same left
    // point shows the knob, which the next test relies on.
    ExpectNear(At({486, 158}), "#5BE37D", "the switch that is on, lit beside its knob");
    ExpectNear(At({526, 158}), "#EAF6F8", "its knob, slid to the right");
    ExpectNear(At({700, 158}), "#2C5468", "the switch that is off");
    ExpectNear(At({864, 470}), "#102737", "the open dialog's frame");
    ExpectNear(At({662, 590}), "#EAF6F8", "the stick's knob, leaning up and right");
    // Only the order of the two is checked, so the palette may change without breaking this as
    // long as the disabled one stays darker.
    const Rgb locked = At({70, 332}), unlock = At({70, 264});
    EXPECT_LT(Brightness(locked), Brightness(unlock)) << "a disabled button is dimmer";
}

TEST_F(KitSheetTest, ButtonsAnswerHoverAndTheSwitchesFollowTheirProperties) {
    DrawFrame("kit-sheet-normal");
    // Copied out now, since the next DrawFrame overwrites the frame that At reads.
    const Rgb normal = At({90, 160});
    MoveTo({90, 160});
    DrawFrame("kit-sheet-hover");
    EXPECT_GT(Brightness(At({90, 160})), Brightness(normal) + 20) << "the hovered play button lightens";
    // Read while the pointer still rests on the play button, so this is the dark button's look
    // without hover.
    const Rgb unlock = At({70, 264});
    MoveTo({70, 264});
    DrawFrame("kit-sheet-hover-dark");
    EXPECT_GT(Brightness(At({70, 264})), Brightness(unlock) + 20) << "and so does a dark one";

    _model->Sound.SetValue(false);
    _model->Music.SetValue(true);
    // 20 steps of 0.02 s give the slides 0.4 s, on top of the 0.06 s that DrawFrame adds.
    _engine.Step(0.02, 20);  // both slides end
    DrawFrame("kit-sheet-switched");
    ExpectNear(At({486, 158}), "#EAF6F8", "the knob slid left");
    ExpectNear(At({530, 158}), "#2C5468", "the track went dark");
    ExpectNear(At({666, 158}), "#5BE37D", "the other one lit");
}

TEST_F(KitSheetTest, ThePopupGrowsInAndShrinksOutLikeAScreen) {
    SceneObject& dialog = *_kit->Find("Dialog");
    Animator& animator = *dialog.GetComponent<Animator>();
    const CanvasGroup& shade = *dialog.GetComponent<CanvasGroup>();
    const SceneObject& frame = *dialog.Find("Frame");
    // SetUp asked for the open dialog, so the test first puts it in the closed state to have a
    // known start.
    animator.SetTrigger("ClosedTrigger");
    _engine.Step(0.02);
    EXPECT_EQ(shade.Alpha, 0);
    animator.SetTrigger("OpeningTrigger");
    // A single short step, to look at the animation while it is still under way.
    _engine.Step(0.06);
    EXPECT_GT(shade.Alpha, 0);
    EXPECT_LT(frame.LocalScale().x, 1) << "the frame is still growing";
    // Brings the opening to 0.06 + 10 × 0.02 = 0.26 s in all, enough for it to end.
    _engine.Step(0.02, 10);
    EXPECT_TRUE(animator.IsInState("Opened"));
    EXPECT_EQ(shade.Alpha, 1);
    EXPECT_EQ(frame.LocalScale(), Vector3(1));
    animator.SetTrigger("ClosingTrigger");
    _engine.Step(0.02, 10);
    EXPECT_TRUE(animator.IsInState("Closed"));
    EXPECT_EQ(shade.Alpha, 0);
}

TEST_F(KitSheetTest, TheStickFromTheKitIsGrabbedInItsZoneAndSteers) {
    using Phase = Model::PointerPhaseEnum;
    KitTypes::HandPointer finger;
    // Handing over new data also clears the lean and the lit quadrant that SetUp put on the stick
    // by hand.
    _model->Joystick.SetValue(UI::JoystickData{&finger, _camera, false});
    _engine.Step(0.02);
    auto& stick = *_kit->Find("Joystick")->GetComponent<UI::JoystickBinding>();
    EXPECT_EQ(stick.LitQuadrant(), -1) << "a new battle starts with the stick at rest";
    // The stick's centre is 612 from the top of 720; the zone around it reaches 180 out.
    finger.Send(Phase::Down, {640 + 170, 108});
    // The press is 170 from the centre, less than the 180 that the zone reaches.
    ASSERT_TRUE(stick.IsDragging()) << "inside the zone, beyond the ring";
    finger.Send(Phase::Move, {740, 108});
    _engine.Step(0.02);
    // The finger is 740 - 640 = 100 right of the centre, and the knob stops at 60. The offset
    // counts from the centre, not from the press: measured from there, the finger has moved 70 to
    // the left.
    EXPECT_NEAR(stick.Handle->AnchoredPosition().x, 60, 1e-3) << "held to its range";
    EXPECT_NEAR(stick.Handle->AnchoredPosition().y, 0, 1e-3);
    ASSERT_NE(stick.Control(), nullptr);
    // At the end of its range the stick reads as full deflection, 60 / 60 = 1, and not as the
    // finger's distance.
    EXPECT_NEAR(stick.Control()->ReadVector2().x, 1.0f, 1e-4);
    EXPECT_EQ(stick.LitQuadrant(), 1);
    // Ends the first drag, so that IsDragging below speaks only for the new press, 200 from the
    // centre and so past the zone's 180.
    finger.Send(Phase::Release, {740, 108});
    finger.Send(Phase::Down, {640 + 200, 108});
    EXPECT_FALSE(stick.IsDragging()) << "outside the zone";
    // The model holds the address of the local finger and outlives it, so the pointer is withdrawn
    // before the test returns.
    _model->Joystick.SetValue(UI::JoystickData{});
}

}  // namespace
}  // namespace Mitosa::App::Testing
