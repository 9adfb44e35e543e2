// The battle controls under a small tree with the real pointer node, fed through the engine's devices: the keyboard,
// a gamepad and the mouse, over a camera that shows 100 units from bottom to top of a 1280x720 screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "battle/controls/player_controls_node.h"
#include "battle/input/pointer_input_node.h"
#include "core/nodes/node_tree.h"
#include "core/nodes/root_updater_node.h"
#include "engine/input/input_devices.h"
#include "engine/input/input_system.h"
#include "engine/render/render_fixture.h"
#include "storage/one_record_storage.h"

namespace Mitosa::Battle {
namespace {

using Mode = Model::InputModel::MultiActionModeEnum;

using ControlsOnly = Storage::Testing::ControlsOnlyStorage;

// The root of the test tree. It offers the models and the storage to its children, then adds the
// pointer node, which hears the devices, and the controls, which turn them into steering, splits
// and feeds on the input model. The root keeps only references, so the fixture's members must
// outlive it.
class ControlsRoot final : public Core::RootUpdaterNode {
public:
    ControlsRoot(Model::InputModel& input, Model::CameraModel& cameras, ControlsOnly& storage)
        : _input(input), _cameras(cameras), _storage(storage) {}
    PlayerControlsNode* Controls = nullptr;

protected:
    void OnConstruct() override {
        RegisterInChildren(&_input);
        RegisterInChildren(&_cameras);
        // Registered under the interface, since a lookup for ILocalStorage would not ask for the
        // test's own type.
        RegisterInChildren<Storage::ILocalStorage>(&_storage);
        AddNode(std::make_unique<PointerInputNode>());
        auto controls = std::make_unique<PlayerControlsNode>();
        // The plain pointer is taken before the move empties the unique_ptr. The tree owns the
        // node, so it is valid only as long as the root.
        Controls = controls.get();
        // The controls are added switched off, and the fixture turns them on through SetActive
        // once the pad is connected.
        AddNode(std::move(controls), false);
    }

private:
    Model::InputModel& _input;
    Model::CameraModel& _cameras;
    ControlsOnly& _storage;
    REFLECT_INJECTABLE(ControlsRoot, (Core::RootUpdaterNode), (), (), ())
};

// The device number that ties later axis and button reports to the pad added in the fixture.
constexpr int kPad = 7;
/// The screen's centre, and its height in pixels.
constexpr Vector2 kCentre{640, 360};
// These 720 pixels show 100 world units, so 7.2 pixels make one unit.
constexpr float kHeight = 720;

// Sends raw device events, lets a frame pass and reads the result from the input model. Steering
// is read from its values, while splits and feeds are collected through subscriptions, so a test
// can check both how many came and where they were aimed.
class PlayerControlsTest : public Testing::RenderTest {
protected:
    PlayerControlsTest() {
        RegisterPointerComposite();
        // A camera size of 50 is half the visible height, which gives the 100 units from bottom to
        // top.
        _cameras.BattleCamera = &MakeCamera(50.0f).Owner();
        _root = Core::MakeNode<ControlsRoot>(_input, _cameras, _storage);
        Task<> start = Core::NodeTree::InitNodes(_root.get());
        EXPECT_TRUE(start.IsCompleted());
        _subscriptions.push_back(_input.SplitAction.Subscribe([this](Vector2 at) { Splits.push_back(at); }));
        _subscriptions.push_back(_input.FeedAction.Subscribe([this](Vector2 at) { Feeds.push_back(at); }));
        Devices().GamepadAdded(kPad, "Pad");
        SetActive(true);
    }
    // Members are destroyed in reverse order, so Splits and Feeds would go before the
    // subscriptions that write to them. Disposing first, then dropping the tree, keeps a late
    // action from reaching a dead vector.
    ~PlayerControlsTest() override {
        for (auto& subscription : _subscriptions) subscription.Dispose();
        _root.reset();
    }

    PlayerControlsNode& Controls() { return *_root->Controls; }
    InputDevices& Devices() { return InputSystem::Current().Devices(); }
    void SetActive(bool active) {
        Task<> change = Core::NodeTree::SetActiveAsync(_root->Controls, active);
        // Gives the asynchronous switch a frame to finish in, before its result is read.
        Frame();
        ASSERT_TRUE(change.IsCompleted());
        change.Result();
    }
    // Both axes are set before the one frame runs, so a diagonal push is seen whole. The value
    // holds until the next call, like a stick held in place.
    void Stick(GamepadAxis x, GamepadAxis y, Vector2 value) {
        Devices().GamepadAxisMoved(kPad, x, value.x);
        Devices().GamepadAxisMoved(kPad, y, value.y);
        Frame();
    }
    void LeftStick(Vector2 value) { Stick(GamepadAxis::LeftX, GamepadAxis::LeftY, value); }
    void RightStick(Vector2 value) { Stick(GamepadAxis::RightX, GamepadAxis::RightY, value); }
    // Pull and release get a frame each, so the controls see the trigger go down and come back as
    // two separate changes.
    void Pull(GamepadAxis trigger) {
        Devices().GamepadAxisMoved(kPad, trigger, 1.0f);
        Frame();
        Devices().GamepadAxisMoved(kPad, trigger, 0.0f);
        Frame();
    }
    void Push(GamepadButton button) {
        Devices().GamepadButtonDown(kPad, button);
        Frame();
        Devices().GamepadButtonUp(kPad, button);
        Frame();
    }
    void Hit(Key key) {
        Devices().KeyDown(key);
        Frame();
        Devices().KeyUp(key);
        Frame();
    }
    /// A click of the mouse that takes 0.04 s.
    void Click(Vector2 at) {
        Devices().MouseMoved(at);
        Devices().MouseButtonDown(MouseButton::Left);
        Frame();
        Devices().MouseButtonUp(MouseButton::Left);
        Frame();
    }
    Vector2 MoveAxis() const { return _input.MoveAxis.Value(); }
    Vector2 MoveWorldPoint() const { return _input.MoveWorldPoint.Value(); }

    Model::InputModel _input;
    Model::CameraModel _cameras;
    ControlsOnly _storage;
    Core::NodeOwner<ControlsRoot> _root;
    std::vector<DisposableHandle> _subscriptions;
    std::vector<Vector2> Splits;
    std::vector<Vector2> Feeds;
};

// The checks are not fatal, so a table of cases runs on to its end and the text tells which case
// was off.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(PlayerControlsTest, AReleasedStickKeepsTheCellsGoingUnlessTheHandBrakeIsOnOrThePushWasSmall) {
    struct Case {
        bool HandBrake;
        Vector2 Push;
        bool Keeps;
    };
    // A push of (0.1, 0.1) has a length of about 0.14. It steers while held but is too small to be
    // kept after release, with or without the brake.
    const Case cases[] = {
        {false, {1, 0}, true},
        {true, {1, 0}, false},
        {false, {0.1f, 0.1f}, false},
        {true, {0.1f, 0.1f}, false},
    };
    for (const Case& test : cases) {
        _storage.Controls.HandBrake.SetValue(test.HandBrake);
        LeftStick(test.Push);
        // The released value is compared with what the push really produced, not with the raw
        // stick, so shaping of the stick's value does not matter here.
        const Vector2 pushed = MoveAxis();
        ASSERT_GT(Magnitude(pushed), 0.0f) << "the stick steers while held";
        LeftStick({0, 0});
        ExpectNear(MoveAxis(), test.Keeps ? pushed : Vector2(0.0f), test.HandBrake ? "hand brake" : "no hand brake");
    }
    ExpectNear(MoveAxis(), {0, 0}, "");
    ExpectNear(MoveWorldPoint(), {0, 0}, "a resting stick steers to the camera's centre");

    // The last case left the hand brake on, which would stop the cells as soon as the key is let
    // go.
    _storage.Controls.HandBrake.SetValue(false);
    Devices().KeyDown(Key::D);
    Frame();
    ExpectNear(MoveAxis(), {1, 0}, "the keys steer too");
    ExpectNear(MoveWorldPoint(), {100, 0}, "a screen height away from the centre, in world units");
    Devices().KeyUp(Key::D);
    Frame();
    ExpectNear(MoveAxis(), {1, 0}, "and keep going when let go");

    SetActive(false);
    ExpectNear(MoveAxis(), {0, 0}, "switching the controls off stops the cells");
    EXPECT_EQ(Controls().InputSet(), nullptr);
}

TEST_F(PlayerControlsTest, TheLookStickAimsAThirdOfTheScreenUpWhileTheLeftStickSteers) {
    LeftStick({1, 0});
    RightStick({0, 1});
    Pull(GamepadAxis::RightTrigger);
    // A full look reaches a third of the 100 units, so the split lands 33.3 above the centre, not
    // at the steering point.
    ASSERT_EQ(Splits.size(), 1u);
    ExpectNear(Splits[0], {0, 100.0f / 3.0f}, "aimed by the look stick");
    ExpectNear(MoveAxis(), {1, 0}, "the left stick still steers");
    ExpectNear(MoveWorldPoint(), {100, 0}, "");

    RightStick({0, 0});
    Hit(Key::Q);
    ASSERT_EQ(Splits.size(), 2u);
    ExpectNear(Splits[1], {100, 0}, "without a look, aimed where the cells steer");

    // With the brake still off, this release leaves the cells steering right. The brake set next
    // works on the push and release that follow, so in the end neither stick gives an aim.
    LeftStick({0, 0});
    _storage.Controls.HandBrake.SetValue(true);
    LeftStick({0, 0.5f});
    LeftStick({0, 0});
    Hit(Key::Q);
    // The half push of 0.5 aimed at the full 100 units: the aim takes its direction from the
    // stick, not its strength.
    ExpectNear(Splits.back(), {0, 100}, "with neither, the last aim stays");
}

TEST_F(PlayerControlsTest, TheMouseSteersFromTheCentreWhileTheKeysAndSticksRest) {
    // The first report only says where the mouse is; motion from there is what the pointer node hears.
    Devices().MouseMoved(kCentre + Vector2(5, 5));
    Frame();
    Devices().MouseMoved(kCentre);
    Frame();
    EXPECT_TRUE(Controls().IsMouseSteering());
    ExpectNear(MoveAxis(), {0, 0}, "the mouse at the centre");
    ExpectNear(MoveWorldPoint(), {0, 0}, "steers to the camera's centre");

    Devices().MouseMoved(kCentre + Vector2(kHeight / 2, 0));
    Frame();
    ExpectNear(MoveAxis(), {1, 0}, "half a screen height right is clamped to full speed");
    ExpectNear(MoveWorldPoint(), {100, 0}, "");
    // Two points from one mouse position: 360 pixels are 50 units, where splits go, while the full
    // axis puts the steering point 100 units out.
    ExpectNear(Controls().ShootSplitWorldPoint(), {50, 0}, "splits go where the mouse is");

    Devices().MouseMoved(kCentre + Vector2(0, -kHeight / 8));
    Frame();
    // An eighth of the height, 90 pixels, gives half speed. The sign shows that screen y grows
    // upward here.
    ExpectNear(MoveAxis(), {0, -0.5f}, "closer in, slower");

    Devices().KeyDown(Key::W);
    Frame();
    EXPECT_FALSE(Controls().IsMouseSteering()) << "a key takes over";
    ExpectNear(MoveAxis(), {0, 1}, "");
    Devices().KeyUp(Key::W);
    Frame();

    // Only the mouse, and only off the user interface, steers this way.
    Controls().Primary(Model::PrimaryPointer{0, kCentre, {}});
    SceneObject& button = Place({0, 0, 0}, "Button");
    // The pointer is the mouse, but it rests on an object of the interface. The event before it
    // was off the interface, but came from pointer 0 instead.
    Controls().Primary(Model::PrimaryPointer{-1, kCentre, Handle<SceneObject>(&button)});
    Frame();
    EXPECT_FALSE(Controls().IsMouseSteering());
    // Both events were at the centre, where mouse steering would give (0, 0). The kept push from W
    // proves that neither took over.
    ExpectNear(MoveAxis(), {0, 1}, "");
}

TEST_F(PlayerControlsTest, ADoubleTapOnTheBoardSplitsOrFeedsByTheLayout) {
    struct Case {
        const char* What;
        bool ControlsV2;
        Mode ButtonMode;
        std::size_t SplitCount;
        std::size_t FeedCount;
    };
    const Case cases[] = {
        {"one button, showing split", false, Mode::Split, 1, 0},
        {"one button, showing feed", false, Mode::Shoot, 0, 1},
        {"two buttons always feed", true, Mode::Split, 0, 1},
    };
    // 72 pixels at 7.2 per unit is 10 units to the right of the centre.
    const Vector2 tap = kCentre + Vector2(72, 0);
    for (const Case& test : cases) {
        _storage.Controls.ControlsV2.SetValue(test.ControlsV2);
        _input.MultiActionMode.SetValue(test.ButtonMode);
        Splits.clear();
        Feeds.clear();
        // A second of rest keeps the last tap of one case from pairing with the first of the next.
        _engine.Step(1.0);
        Click(tap);
        // With the 0.04 s of the click itself the taps are 0.25 s apart, close enough for a pair.
        // The first tap alone does nothing, as the counts show.
        _engine.Step(0.21);
        Click(tap);
        EXPECT_EQ(Splits.size(), test.SplitCount) << test.What;
        EXPECT_EQ(Feeds.size(), test.FeedCount) << test.What;
        for (const Vector2& at : Splits) ExpectNear(at, {10, 0}, test.What);
        for (const Vector2& at : Feeds) ExpectNear(at, {10, 0}, test.What);
    }

    // The last case left the two-button layout on, under which the taps would feed instead of
    // split.
    _storage.Controls.ControlsV2.SetValue(false);
    _input.MultiActionMode.SetValue(Mode::Split);
    Splits.clear();
    _engine.Step(1.0);
    // The taps come 0.14 s apart. The middle one counts twice, as the second of one pair and the
    // first of the next.
    for (int i = 0; i < 3; ++i) {
        Click(tap);
        _engine.Step(0.1);
    }
    EXPECT_EQ(Splits.size(), 2u) << "a quick triple tap acts twice";
    _engine.Step(1.0);
    Click(tap);
    _engine.Step(0.3);
    Click(tap);
    EXPECT_EQ(Splits.size(), 2u) << "taps 0.34 s apart are two single taps";
}

TEST_F(PlayerControlsTest, TheButtonsFeedAndSplitAtTheAim) {
    // The look stick stays pushed for all the cases, so splits and feeds share one fixed aim.
    RightStick({1, 0});
    const Vector2 aim{100.0f / 3.0f, 0};
    struct Case {
        const char* What;
        bool Superfeed;
        // Held as a function because the presses differ in kind: a key, a shoulder button or a
        // trigger.
        std::function<void()> Press;
        std::size_t SplitCount;
        std::size_t FeedCount;
    };
    const Case cases[] = {
        {"space feeds once", true, [&] { Hit(Key::Space); }, 0, 1},
        {"as does the right shoulder without super feed", false, [&] { Push(GamepadButton::RightShoulder); }, 0, 1},
        {"the left shoulder feeds four times", true, [&] { Push(GamepadButton::LeftShoulder); }, 0, 4},
        {"whatever the setting", false, [&] { Push(GamepadButton::LeftShoulder); }, 0, 4},
        {"the left trigger splits twice", true, [&] { Pull(GamepadAxis::LeftTrigger); }, 2, 0},
        {"the right trigger once", true, [&] { Pull(GamepadAxis::RightTrigger); }, 1, 0},
    };
    for (const Case& test : cases) {
        _storage.Controls.Superfeed.SetValue(test.Superfeed);
        Splits.clear();
        Feeds.clear();
        // Long enough to end a streak of feeds, so the count of one case does not raise that of
        // the next.
        _engine.Step(1.0);
        test.Press();
        EXPECT_EQ(Splits.size(), test.SplitCount) << test.What;
        EXPECT_EQ(Feeds.size(), test.FeedCount) << test.What;
        for (const Vector2& at : Splits) ExpectNear(at, aim, test.What);
        for (const Vector2& at : Feeds) ExpectNear(at, aim, test.What);
    }
}

}  // namespace
}  // namespace Mitosa::Battle
