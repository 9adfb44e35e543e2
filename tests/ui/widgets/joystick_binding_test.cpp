/*
 * Checks a joystick binding by feeding it pointer events by hand and reading back the knob, the
 * lit quadrant and the value on its input control. The fixture builds a canvas with a touch zone,
 * a stick and four quadrant images, then hands the stick its input through a bound model property.
 * Setting that property again switches between the fixed and the floating stick, or takes the
 * input away. Pointer events are raised directly, while control values are read after an engine
 * step. A last test checks the mapping from direction to quadrant without a scene.
 */
#include "ui/widgets/joystick_binding.h"

#include <gtest/gtest.h>

#include "binding/binding_target.h"
#include "binding/binding_types.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_types.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/ui_image.h"
#include "engine/input/input_control.h"
#include "engine/render/render_types.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/world.h"
#include "foundation/rx/reactive_command.h"
#include "ui/manager/ui_canvas_bindings.h"

namespace Mitosa::Testing::JoystickTypes {

// The model the stick binds to. It sits on the screen object, the stick's parent, and a new value
// in Joystick is what starts, changes or stops the input.
struct ControlsModel : Binding::Base::BaseBindingBehaviourTarget {
    UI::JoystickProperty Joystick;
    REFLECT_CLASS(ControlsModel, (Binding::Base::BaseBindingBehaviourTarget), (Joystick), (), ())
};

/// A pointer input that a test drives by hand.
class HandInput final : public Model::IPointerInput {
public:
    const Rx::IReadOnlyReactiveProperty<Model::PrimaryPointer>& GetPrimaryPointer() const override { return _primary; }
    Rx::Observable<Model::SwipeData> Swipe() const override { return _swipe.AsObservable(); }
    Rx::Observable<Model::SwipeData> EagerSwipe() const override { return _swipe.AsObservable(); }
    Rx::Observable<Model::PointerData> RawPointer() const override { return _raw.AsObservable(); }

    // Raises one event at once, on the caller's stack, so a test can check the stick on the next
    // line. The delta is not worked out from earlier positions: a test that depends on travel must
    // pass it. The primary pointer, swipe and raw streams stay silent.
    void Send(Model::PointerPhaseEnum phase, Vector2 at, int id = 0, Vector2 delta = {}, SceneObject* over = nullptr) {
        Model::PointerData data;
        data.InputId = id;
        data.Phase = phase;
        data.Position = at;
        data.Delta = delta;
        data.IsOverUIObject = over;
        // A phase other than Down or Move ends up as a release.
        auto& event = phase == Model::PointerPhaseEnum::Down   ? Pressed
                      : phase == Model::PointerPhaseEnum::Move ? Dragged
                                                               : Released;
        event.Raise(data);
    }

private:
    Rx::ReactiveProperty<Model::PrimaryPointer> _primary;
    Rx::ReactiveCommand<Model::SwipeData> _swipe;
    Rx::ReactiveCommand<Model::PointerData> _raw;
};

}  // namespace Mitosa::Testing::JoystickTypes

namespace Mitosa::Testing {
namespace {

using namespace Mitosa::UI;
using JoystickTypes::HandInput;
using Model::PointerPhaseEnum;
using Phase = PointerPhaseEnum;

class JoystickTest : public testing::Test {
protected:
    JoystickTest() {
        // The types are registered before the first component is added.
        RegisterRenderTypes();
        RegisterCanvasTypes();
        Binding::RegisterBindingTypes();
        RegisterUITypes();
        SceneObject& screen = World::Current().ActiveScene().CreateObject("Controls");
        screen.AddComponent<RectTransform>();
        screen.AddComponent<Canvas>();
        Model = &screen.AddComponent<JoystickTypes::ControlsModel>();
        // Screen pixels are world units here: the zone and the stick both stand at (200, 200).
        SceneObject& zone = screen.CreateChild("Zone");
        auto& zoneRect = zone.AddComponent<RectTransform>();
        zoneRect.SetSizeDelta({300, 300});
        zoneRect.SetAnchoredPosition({200, 200});
        SceneObject& stick = screen.CreateChild("Stick");
        stick.AddComponent<RectTransform>().SetAnchoredPosition({200, 200});
        // The stick has a canvas of its own, so it can be hidden and shown without touching the
        // rest of the screen.
        stick.AddComponent<Canvas>().OverrideSorting = true;
        SceneObject& knob = stick.CreateChild("Knob");
        auto& knobRect = knob.AddComponent<RectTransform>();
        // The stick is inactive while the binding is added and its fields are filled, and becomes
        // active only once the handle, canvas, zone and quadrants are all set.
        stick.SetActive(false);
        Stick = &stick.AddComponent<JoystickBinding>();
        Stick->ControlPath = "<Gamepad>/leftStick";
        Stick->Handle = &knobRect;
        Stick->Canvas = stick.GetComponent<Canvas>();
        Stick->FixedJoystickTouchDownRect = zone.GetComponent<RectTransform>();
        Mitosa::Handle<Graphic>* quadrants[] = {&Stick->Quadrant0, &Stick->Quadrant1, &Stick->Quadrant2,
                                                &Stick->Quadrant3};
        for (int i = 0; i < 4; ++i) {
            SceneObject& image = stick.CreateChild("Q" + std::to_string(i));
            image.AddComponent<RectTransform>();
            *quadrants[i] = &image.AddComponent<UIImage>();
        }
        stick.SetActive(true);
        Model->Joystick.SetValue(JoystickData{&Input, {}, false});
        // The centre may be read only after this step, because the world position depends on the
        // layout. Every point from At is built on it.
        _engine.Step(0.02);  // lays the rectangles out
        Centre = Vector2(Stick->Owner().WorldPosition());
    }

    /// A point relative to the stick's centre, in screen pixels (one canvas unit is one pixel here).
    Vector2 At(float x, float y) const { return Centre + Vector2(x, y); }

    Vector2 Sent() {
        _engine.Step(0.02);
        // A control value that no real stick position gives, so a missing control fails the
        // comparison and is not mistaken for a stick at rest.
        return Stick->Control() ? Stick->Control()->ReadVector2() : Vector2(-9.0f);
    }

    // Declared first, so the world exists when the constructor body builds its objects in it.
    Engine _engine{EngineOptions{.VirtualClock = true}};
    HandInput Input;
    JoystickTypes::ControlsModel* Model = nullptr;
    JoystickBinding* Stick = nullptr;
    Vector2 Centre{0.0f};
};

TEST_F(JoystickTest, TheFixedStickIsGrabbedInItsZoneAndHeldToItsRange) {
    // The zone is 300 wide and high around the stick and so reaches 150 each way. An offset of 300
    // is outside and one of 10 is inside, which leaves the finger's id and the control underneath
    // as the only reasons to refuse the next two presses.
    Input.Send(Phase::Down, At(300, 300));
    EXPECT_FALSE(Stick->IsDragging()) << "outside the zone";
    Input.Send(Phase::Down, At(10, 0), 1);
    EXPECT_FALSE(Stick->IsDragging()) << "a second finger never grabs";
    SceneObject other("Button");
    Input.Send(Phase::Down, At(10, 0), 0, {}, &other);
    EXPECT_FALSE(Stick->IsDragging()) << "over another control";

    Input.Send(Phase::Down, At(10, 0));
    ASSERT_TRUE(Stick->IsDragging());
    // The range is 50 pixels: a pull of 100 leaves the knob at 50, and the value sent is 50 / 50 =
    // 1. The drag goes on although the finger is far past the knob.
    Input.Send(Phase::Move, At(100, 0));
    EXPECT_EQ(Stick->Handle->AnchoredPosition(), Vector2(50, 0)) << "held to the range";
    EXPECT_EQ(Sent(), Vector2(1, 0));
    EXPECT_EQ(Stick->LitQuadrant(), 1);
    Input.Send(Phase::Move, At(0, -50));
    EXPECT_EQ(Stick->LitQuadrant(), 3) << "straight down";
    Input.Send(Phase::Release, At(0, -50), 1);
    EXPECT_TRUE(Stick->IsDragging()) << "a second finger never releases";
    // Only the finger that grabbed the stick ends the drag. The release must also bring the value
    // back to zero and put out the quadrant, or the last direction would stay in force.
    Input.Send(Phase::Release, At(0, -50));
    EXPECT_FALSE(Stick->IsDragging());
    EXPECT_EQ(Sent(), Vector2(0, 0));
    EXPECT_EQ(Stick->LitQuadrant(), -1);
}

TEST_F(JoystickTest, TheFloatingStickShowsOnlyAfterThreePixelsOfTravel) {
    // The last field selects the floating stick, which stays hidden until a drag has begun.
    Model->Joystick.SetValue(JoystickData{&Input, {}, true});
    EXPECT_FALSE(Stick->Canvas->Enabled());
    // This point is outside the fixed stick's zone, which ends at 350, so the zone does not limit
    // a floating stick.
    Input.Send(Phase::Down, {600, 400});
    Input.Send(Phase::Move, {601, 401}, 0, {1, 1});
    EXPECT_FALSE(Stick->Canvas->Enabled()) << "two pixels";
    // Travel is the sum of the steps along both axes: 1 + 1 is two, and one more makes three,
    // which is enough to show the stick.
    Input.Send(Phase::Move, {602, 401}, 0, {1, 0});
    EXPECT_TRUE(Stick->Canvas->Enabled());
    const Vector3 parent = Stick->Owner().Parent()->WorldPosition();
    EXPECT_EQ(Stick->Owner().LocalPosition(), Vector3(602 - parent.x, 401 - parent.y, 0)) << "under the finger";
    // The stick is centred where the finger is when it appears, not where it went down, so the
    // travel spent on reaching the threshold does not count as a push.
    EXPECT_EQ(Sent(), Vector2(0, 0));
    Input.Send(Phase::Release, {602, 401});
    EXPECT_FALSE(Stick->Canvas->Enabled());
}

TEST_F(JoystickTest, ANewBattleStartsReleasedEvenIfTheFingerNeverLifted) {
    Input.Send(Phase::Down, At(10, 0));
    ASSERT_TRUE(Stick->IsDragging());
    Model->Joystick.SetValue(JoystickData{nullptr, {}, false});  // the screen closes with the finger down
    // The same input object comes back, so its events reach the stick again. The move below has no
    // press before it in this battle, and a drag state left over from the first one would make it
    // steer.
    Model->Joystick.SetValue(JoystickData{&Input, {}, true});    // and the next battle opens it
    Input.Send(Phase::Move, At(60, 0));
    EXPECT_FALSE(Stick->IsDragging());
    EXPECT_EQ(Sent(), Vector2(0, 0)) << "a drag that began in the last battle steers nothing";
}

TEST(JoystickQuadrantTest, QuadrantsByDirection) {
    // The axes are shared out so that each direction has one quadrant: right belongs to 1, up to
    // 2, left and straight down both to 3. Quadrant 0 is left with right and down together, and no
    // offset at all gives -1, no quadrant.
    const std::pair<Vector2, int> cases[] = {{{0, 0}, -1}, {{1, -1}, 0}, {{1, 0}, 1},  {{1, 1}, 1},
                                             {{0, 1}, 2},  {{-1, 1}, 2}, {{-1, 0}, 3}, {{0, -1}, 3}};
    for (const auto& [offset, quadrant] : cases) {
        EXPECT_EQ(JoystickBinding::QuadrantOf(offset), quadrant) << offset.x << "," << offset.y;
    }
}

}  // namespace
}  // namespace Mitosa::Testing
