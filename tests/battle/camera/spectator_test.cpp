/*
 * Checks whom the spectator watches and which cells its actor holds. The tests fill the room with
 * cells and a ranking, switch the spectator on, then change the room and compare the followed ids.
 * Two paths lead to a change: additions and removals in PlayerCells show at once, while a new
 * ranking takes effect at a later pick, so tests wait some seconds after Rank. The camera is
 * checked too, since it follows the spectator's actor through FollowActorOverride.
 */
#include <gtest/gtest.h>

#include <vector>

#include "camera_fixture.h"

namespace Mitosa::Battle {
namespace {

using Testing::CameraTest;

class SpectatorTest : public CameraTest {
protected:
    // Turns seconds into the nearest whole number of frames: Wait(3) is 150 steps of 0.02 s.
    void Wait(double seconds) { _engine.Step(kFrame, static_cast<int>(std::lround(seconds / kFrame))); }
    // Ids come in the order of the actor's parts, so the comparisons check order as well as
    // content.
    std::vector<std::int32_t> Followed() const {
        std::vector<std::int32_t> ids;
        for (const auto& cell : Spectator().Actor().Parts()) ids.push_back(cell->ObjectId());
        return ids;
    }
    using Ids = std::vector<std::int32_t>;
};

TEST_F(SpectatorTest, SwitchingOnFollowsTheTopPlayerAndHisCellsAsTheyComeAndGo) {
    _game.GameState.SetValue(Model::GameStateEnum::BattleSession);
    OwnCell(1, {0, 0}, 100);
    Cell(10, 5, {100, 50}, 100);
    Cell(11, 5, {120, 50}, 100);
    Cell(20, 6, {-100, 0}, 100);
    Rank({5, 6});

    SetSpectating(true);
    EXPECT_EQ(_game.GameState.Value(), Model::GameStateEnum::Spectator);
    EXPECT_EQ(_cinematic.FollowActorOverride, &Spectator().Actor());
    EXPECT_EQ(Spectator().CurrentTarget(), 5);
    EXPECT_EQ(Followed(), (Ids{10, 11}));
    // Equal masses at x = 100 and x = 120 put the centre at 110.
    Wait(3);
    EXPECT_NEAR(CameraAt().x, 110.0f, 0.01f) << "the camera follows the watched player";

    // No frame runs between these additions and the check, so cell 12 has to join as it is added.
    // Cell 21 belongs to player 6 and must stay out.
    Cell(12, 5, {110, 60}, 100);
    Cell(21, 6, {-90, 0}, 100);
    EXPECT_EQ(Followed(), (Ids{10, 11, 12}));
    _room.PlayerCells.Remove(10);
    EXPECT_EQ(Followed(), (Ids{11, 12}));
    // Emptying the whole collection is tested apart from removing a single cell.
    _room.PlayerCells.Clear();
    EXPECT_EQ(Followed(), Ids{});

    SetSpectating(false);
    EXPECT_EQ(_cinematic.FollowActorOverride, nullptr) << "the camera goes back to the own cells";
}

TEST_F(SpectatorTest, TheActorIsRebuiltOnlyWhenTheTopPlayerChanges) {
    const auto left = Cell(10, 5, {100, 50}, 100);
    Cell(11, 5, {120, 50}, 100);
    Cell(20, 6, {-100, 0}, 100);
    Rank({5, 6});
    SetSpectating(true);

    // A cell that loses its owner is not dropped by the next pick of the same player ...
    left->OwnerDisconnected();
    Wait(5);
    EXPECT_EQ(Followed(), (Ids{10, 11}));
    // ... but leaves as soon as the server removes it.
    _room.PlayerCells.Remove(10);
    EXPECT_EQ(Followed(), (Ids{11}));

    // Only the order changes. Cell 11 is still in the room, yet it must go, because the actor is
    // rebuilt for player 6.
    Rank({6, 5});
    Wait(5);
    EXPECT_EQ(Spectator().CurrentTarget(), 6);
    EXPECT_EQ(Followed(), (Ids{20}));
}

TEST_F(SpectatorTest, CellsOfAWatchedPlayerWhoLeftDoNotStayWhenHeIsTopAgain) {
    Cell(10, 5, {100, 50}, 100);
    Cell(11, 5, {120, 50}, 100);
    Rank({5});
    SetSpectating(true);
    Wait(1);

    // He leaves: his cells lose their owner and are removed later; he comes back under the same id.
    for (const std::int32_t id : {10, 11}) (*_room.PlayerCells.TryGetValue(id))->OwnerDisconnected();
    // By now the records have lost their owner, so a removal that matched on owner would leave 10
    // and 11 behind. Player 5 stays top throughout, so no change of target clears them either.
    _room.PlayerCells.Remove(10);
    _room.PlayerCells.Remove(11);
    Cell(30, 5, {-50, -50}, 100);
    Wait(5);
    EXPECT_EQ(Spectator().CurrentTarget(), 5);
    EXPECT_EQ(Followed(), (Ids{30})) << "no ghost cells";
    Wait(3);
    EXPECT_NEAR(CameraAt().x, -50.0f, 0.01f);
}

TEST_F(SpectatorTest, AnEmptyRoomEmptiesTheActorAndTheCameraStops) {
    Cell(10, 5, {100, 50}, 100);
    Rank({5});
    SetSpectating(true);
    Wait(1);
    // Cell 10 stays in PlayerCells, so the actor empties because the target is gone, not because a
    // cell was removed. For the same reason it is found again after the second switch-on.
    Rank({});
    Wait(5);
    EXPECT_EQ(Spectator().CurrentTarget(), SpectatorNode::kNoTarget);
    EXPECT_EQ(Followed(), Ids{});
    const Vector3 at = CameraAt();
    Wait(1);
    EXPECT_EQ(CameraAt(), at);

    // Each switch-on starts again from no target and picks at once.
    SetSpectating(false);
    Rank({5});
    SetSpectating(true);
    EXPECT_EQ(Spectator().CurrentTarget(), 5);
    EXPECT_EQ(Followed(), (Ids{10}));
}

}  // namespace
}  // namespace Mitosa::Battle
