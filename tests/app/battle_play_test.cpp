// A round of the game on the local server, played through the devices as a player would: into play from the menu,
// steering by mouse, keyboard and gamepad, eating, splitting and feeding, eaten by the giant in the middle and back
// in the menu; and a spectator whose camera follows the room's top player.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <span>

#include "battle/controls/player_controls_node.h"
#include "play_fixture.h"

namespace Mitosa::App::Testing {
namespace {

constexpr int kPad = 7;
constexpr float kStartMass = 200.0f;
constexpr float kGiantMass = 3000.0f;
/// How long each device steers, in the game's seconds, and how far along its heading the cells must have gone:
/// a cell of the start mass covers about 7 units a second, and the steering goes out only every 0.15 s.
constexpr double kSteerSeconds = 1.5;
constexpr float kSteeredDistance = 4.0f;

float Length(Vector2 value) {
    return std::hypot(value.x, value.y);
}

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

const std::array<Vector2, 8> kCompass{
    Vector2(1, 0),  Vector2(0.7071f, 0.7071f),   Vector2(0, 1),  Vector2(-0.7071f, 0.7071f),
    Vector2(-1, 0), Vector2(-0.7071f, -0.7071f), Vector2(0, -1), Vector2(0.7071f, -0.7071f)};

class BattlePlayTest : public PlayFixture {
protected:
    /// Of `headings`, the one along which the next few seconds of travel keep farthest from the board's edges, from
    /// the giant in its middle and from the viruses, which would burst cells as heavy as these, so that every steer
    /// shows as motion and every split as one more cell.
    Vector2 SafeHeading(std::span<const Vector2> headings) {
        const Vector2 from = OwnServerCentre();
        const float half = static_cast<float>(Room().Size.Value()) * 0.5f;
        const float own = Room().Actor.RefreshRadius();
        struct Obstacle {
            Vector2 At;
            float Radius;
        };
        std::vector<Obstacle> obstacles{{Vector2(0.0f, 0.0f), std::sqrt(kGiantMass / 3.14159265f)}};
        for (const auto& [id, record] : Room().Objects) {
            if (record->Type() == Model::BattleObjectTypeEnum::Virus)
                obstacles.push_back({record->Position(), record->Radius().Value()});
        }
        Vector2 best = headings.front();
        float bestRoom = -std::numeric_limits<float>::infinity();
        for (const Vector2& heading : headings) {
            float room = std::numeric_limits<float>::infinity();
            for (float along = 5.0f; along <= 25.0f; along += 5.0f) {
                const Vector2 at = from + heading * along;
                room = std::min({room, half - std::abs(at.x), half - std::abs(at.y)});
                for (const Obstacle& obstacle : obstacles)
                    room = std::min(room, Length(at - obstacle.At) - obstacle.Radius - own);
            }
            if (room > bestRoom) {
                best = heading;
                bestRoom = room;
            }
        }
        return best;
    }

    /// Plays for a while and gives how far the own cells went along `heading`, by the server's positions.
    float TravelAlong(Vector2 heading) {
        const Vector2 start = OwnServerCentre();
        PlayFor(kSteerSeconds);
        return Dot(OwnServerCentre() - start, heading);
    }

    /// Taps a key for a frame or two, as a quick finger does.
    void TapKey(Key key) {
        Input().KeyDown(key);
        PlayFrame();
        PlayFrame();
        Input().KeyUp(key);
        PlayFrame();
    }

    /// The ejected mass of the own player that has come on the board so far.
    std::set<std::int32_t> OwnEjected() {
        std::set<std::int32_t> ids;
        for (const auto& [id, record] : Room().Objects) {
            if (record->Type() == Model::BattleObjectTypeEnum::Mass &&
                record->OwnerId().Value() == Room().PlayerId.Value())
                ids.insert(id);
        }
        return ids;
    }
};

TEST_F(BattlePlayTest, PlaysARoundFromThePlayButtonToBeingEatenAndBackToTheMenu) {
    StartServer({.Bots = 3, .StartMass = kStartMass, .GiantMass = kGiantMass});
    ASSERT_NO_FATAL_FAILURE(LaunchOnline());
    MenuButtons().Play.Invoke();
    ASSERT_TRUE(PlayUntil([&] {
        return States().CurrentState().Is<BattleState>() && States().CurrentState().IsReady && OwnCells() == 1 &&
               IsOn<Battle::PlayerControlsNode>();
    })) << "never entered play";
    const std::optional<std::int32_t> giant = PlayerNamed("Giant");
    ASSERT_TRUE(giant);
    const int startMass = OwnMass();
    EXPECT_GE(startMass, static_cast<int>(kStartMass));

    // Steers with each device in turn, each along the heading with the most room ahead.
    {
        const Vector2 heading = SafeHeading(kCompass);
        PointMouse(heading);
        EXPECT_GT(TravelAlong(heading), kSteeredDistance) << "by mouse";
    }
    {
        struct Arrow {
            Key Pressed;
            Vector2 Heading;
        };
        constexpr std::array kKeys{Arrow{Key::W, {0, 1}}, Arrow{Key::A, {-1, 0}}, Arrow{Key::S, {0, -1}},
                                   Arrow{Key::D, {1, 0}}};
        std::array<Vector2, 4> headings{};
        for (std::size_t i = 0; i < kKeys.size(); ++i) headings[i] = kKeys[i].Heading;
        const Vector2 heading = SafeHeading(headings);
        const Arrow& arrow = *std::ranges::find(kKeys, heading, &Arrow::Heading);
        Input().KeyDown(arrow.Pressed);
        EXPECT_GT(TravelAlong(heading), kSteeredDistance) << "by keyboard";
        Input().KeyUp(arrow.Pressed);
    }
    Input().GamepadAdded(kPad, "Test pad");
    {
        const Vector2 heading = SafeHeading(kCompass);
        Input().GamepadAxisMoved(kPad, GamepadAxis::LeftX, heading.x);
        Input().GamepadAxisMoved(kPad, GamepadAxis::LeftY, heading.y);
        EXPECT_GT(TravelAlong(heading), kSteeredDistance) << "by gamepad";
        Input().GamepadAxisMoved(kPad, GamepadAxis::LeftX, 0.0f);
        Input().GamepadAxisMoved(kPad, GamepadAxis::LeftY, 0.0f);
    }

    // The camera has kept the cells in the middle of the view.
    const Vector2 shown = Room().Actor.MassCenter();
    const Vector3 eye = BattleCamera().Owner().WorldPosition();
    EXPECT_LT(Length(Vector2(eye.x, eye.y) - shown), BattleCamera().OrthographicSize * 0.5f);

    // Roams by mouse until a pellet or two has been eaten.
    ASSERT_TRUE(PlayUntil([&] {
        PointMouse(SafeHeading(kCompass));
        return OwnMass() > startMass;
    })) << "ate nothing";

    // Splits by key and by trigger, aimed where the mouse points: one cell, two, four.
    PointMouse(SafeHeading(kCompass));
    TapKey(Key::Q);
    ASSERT_TRUE(PlayUntil([&] { return OwnCells() == 2; }, 10s))
        << "the key did not split: " << OwnCells() << " cells of " << OwnMass();
    PointMouse(SafeHeading(kCompass));
    Input().GamepadAxisMoved(kPad, GamepadAxis::RightTrigger, 1.0f);
    PlayFrame();
    PlayFrame();
    Input().GamepadAxisMoved(kPad, GamepadAxis::RightTrigger, 0.0f);
    ASSERT_TRUE(PlayUntil([&] { return OwnCells() == 4; }, 10s))
        << "the trigger did not split: " << OwnCells() << " cells of " << OwnMass();

    // Feeds by key and by shoulder: each of the four cells, heavy enough, ejects once each time.
    std::set<std::int32_t> ejected;
    const auto countEjected = [&] {
        ejected.merge(OwnEjected());
        return ejected.size();
    };
    PointMouse(SafeHeading(kCompass));
    TapKey(Key::Space);
    ASSERT_TRUE(PlayUntil([&] { return countEjected() >= 4; }, 10s)) << "the key fed " << ejected.size();
    Input().GamepadButtonDown(kPad, GamepadButton::RightShoulder);
    PlayFrame();
    PlayFrame();
    Input().GamepadButtonUp(kPad, GamepadButton::RightShoulder);
    ASSERT_TRUE(PlayUntil([&] { return countEjected() >= 8; }, 10s)) << "the shoulder fed " << ejected.size();

    // Into the giant, by mouse, re-aimed every frame at where it shows on the screen.
    const Vector2 centre{Screen::Current().Width() * 0.5f, Screen::Current().Height() * 0.5f};
    ASSERT_TRUE(PlayUntil([&] {
        PointMouse(BattleCamera().WorldToScreen(Vector3(0.0f, 0.0f, 0.0f)) - centre);
        return !Room().IsPlaying();
    })) << "never eaten";
    EXPECT_EQ(OwnCells(), 0);
    ASSERT_TRUE(PlayUntil([&] {
        return States().CurrentState().Is<MainMenuState>() && States().CurrentState().IsReady &&
               Screens().GetController<UI::UIMainMenuButtonsController>()->State() == UI::UIStateEnum::Opened;
    })) << "not back in the menu";
    EXPECT_FALSE(IsOn<Battle::PlayerControlsNode>());
    Input().GamepadRemoved(kPad);
}

TEST_F(BattlePlayTest, ASpectatorsCameraFollowsTheTopPlayer) {
    StartServer({.Bots = 4});
    ASSERT_NO_FATAL_FAILURE(LaunchOnline());
    MenuButtons().Spectate.Invoke();
    auto& cinematic = *Root().Resolve<Model::CinematicCameraModel>();
    ASSERT_TRUE(PlayUntil([&] {
        return States().CurrentState().Is<SpectateState>() && cinematic.FollowActorOverride != nullptr &&
               cinematic.FollowActorOverride->CellCount() > 0;
    })) << "follows nobody";
    EXPECT_EQ(Root().GameModel->GameState.Value(), Model::GameStateEnum::Spectator);

    // The camera comes to rest on the cells of the player on top of the ranking, zoomed to show them all: the bots
    // keep moving, so it is near rather than on them, at a size near the one that their spread asks for.
    const Model::MitosaActor& followed = *cinematic.FollowActorOverride;
    ASSERT_TRUE(PlayUntil([&] {
        const auto top = Room().GetTopPlayer();
        const Vector2 centre = followed.MassCenter();
        const float zoom =
            std::min(260.0f, std::max(1.5f * followed.SumRadius() + 17.0f,
                                      1.1f * followed.MyMaxDistance(Vector3(centre, 0.0f)) + followed.MaxRadius()));
        const Vector3 eye = BattleCamera().Owner().WorldPosition();
        const float size = BattleCamera().OrthographicSize;
        return top && followed.GetId() == top->Id && Length(Vector2(eye.x, eye.y) - centre) < size * 0.2f &&
               std::abs(size - zoom) < zoom * 0.1f;
    })) << "the camera is not on the top player";

    // Back to the menu, the camera follows the own cells again, which there are none of.
    States().Reset<MainMenuState>();
    ASSERT_TRUE(
        PlayUntil([&] { return States().CurrentState().Is<MainMenuState>() && States().CurrentState().IsReady; }));
    EXPECT_EQ(cinematic.FollowActorOverride, nullptr);
}

}  // namespace
}  // namespace Mitosa::App::Testing
