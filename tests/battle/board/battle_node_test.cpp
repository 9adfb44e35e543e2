// The board: views from pools for the room's records, what it sends, the game states it asks for and its passes.
#include <gtest/gtest.h>

#include <cstring>

#include "board_fixture.h"
#include "support/log_watch.h"

namespace Mitosa::Battle::Testing {
namespace {

using Model::BattleObjectTypeEnum;
using Net::RequestBatchedActionPacket;

/// The target and speed that a move frame carries.
struct Move {
    Vector2 Target;
    float Speed;
};

// Decodes a move frame by position: x at byte 4, y at byte 8 and speed at byte 12, four bytes
// each. A change to the packet's layout has to be followed here.
Move ReadMove(const SentPackets::Sent& sent) {
    EXPECT_EQ(sent.Type, "RequestMovePacket");
    Move move{};
    // A frame shorter than the 16 bytes read below gives a zeroed move, so the test fails on its
    // values instead of reading past the end.
    if (sent.Frame.size() < 16) return move;
    std::memcpy(&move.Target.x, &sent.Frame[4], 4);
    std::memcpy(&move.Target.y, &sent.Frame[8], 4);
    std::memcpy(&move.Speed, &sent.Frame[12], 4);
    return move;
}

// Builds a player as if the server had announced one. It is not added to the room; tests that need
// that do it themselves.
std::shared_ptr<Model::Player> Joined(std::int32_t id, std::uint8_t team) {
    Net::PlayerConnectedPacket packet;
    packet.id = id;
    packet.team = team;
    packet.name = "player " + std::to_string(id);
    return std::make_shared<Model::Player>(packet);
}

// Follows views from pool to board and back, judging by pool sizes: a view in use is missing from
// its pool's count.
TEST_F(BoardTest, EachRecordGetsAViewFromItsKindsPoolAndGivesItBackWhenItGoes) {
    Launch();
    ASSERT_NE(Board().PlayerPool(), nullptr);
    EXPECT_EQ(Board().PlayerPool()->CurrentSize(), BattleNode::kPlayerPool.Initial);
    EXPECT_EQ(Board().MassPool()->CurrentSize(), BattleNode::kMassPool.Initial);
    EXPECT_EQ(Board().VirusPool()->CurrentSize(), BattleNode::kVirusPool.Initial);
    // The three roots lie under the field; the configured template is read, the others are made bare.
    for (SceneObject* root : {Board().PlayerCellsRoot(), Board().MassCellsRoot(), Board().VirusCellsRoot()}) {
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Parent(), _field.Get());
    }
    EXPECT_NE(Board().PlayerCellsRoot()->FindChild("Cell"), nullptr);
    EXPECT_NE(Board().MassCellsRoot()->FindChild("MassCellTemplate"), nullptr);

    const auto mine = SpawnCell(1, kMe);
    SpawnCell(2, 30);
    Spawn(3, BattleObjectTypeEnum::Virus);
    Spawn(4, BattleObjectTypeEnum::Mass);
    Spawn(5, BattleObjectTypeEnum::Food);
    // Five objects are spawned and four get a view: two cells, a virus and a mass.
    EXPECT_EQ(Board().AliveCount(), 4u) << "food gets no view";
    EXPECT_EQ(Board().PlayerViewCount(), 2u);
    EXPECT_EQ(Board().TickedCount(), 4u);
    EXPECT_NE(PlayerView(1), nullptr);
    EXPECT_NE(dynamic_cast<VirusController*>(Board().FindAlive(3)), nullptr);
    EXPECT_NE(dynamic_cast<MassController*>(Board().FindAlive(4)), nullptr);
    EXPECT_EQ(Board().PlayerPool()->CurrentSize(), BattleNode::kPlayerPool.Initial - 2);
    EXPECT_EQ(Board().MyCellCount(), 1u);
    ASSERT_EQ(_models.Room.Actor.CellCount(), 1);
    // The actor holds the room's own record of the cell, not a copy.
    EXPECT_EQ(_models.Room.Actor.Parts().front(), mine);

    // Off screen, a view ends within the removal; an id without a view is ignored.
    PlayerView(1)->Shown = false;
    Remove(1);
    Remove(4);
    Remove(99);
    EXPECT_EQ(Board().AliveCount(), 2u);
    EXPECT_EQ(Board().DestroyingCount(), 0u);
    EXPECT_EQ(Board().TickedCount(), 2u);
    // Only the view of cell 2 is still out; the one of cell 1 came back at once because it was not
    // shown.
    EXPECT_EQ(Board().PlayerPool()->CurrentSize(), BattleNode::kPlayerPool.Initial - 1);
    EXPECT_EQ(Board().MassPool()->CurrentSize(), BattleNode::kMassPool.Initial);
    EXPECT_EQ(Board().MyCellCount(), 0u);
    EXPECT_EQ(_models.Room.Actor.CellCount(), 0);

    // Without an own player, a cell whose owner has left is nobody's.
    _models.Room.PlayerId.SetValue(-1);
    // The owner id equals the missing player's id of -1, so a plain comparison of the two would
    // wrongly claim this cell.
    SpawnCell(6, -1);
    EXPECT_EQ(Board().MyCellCount(), 0u);
    EXPECT_EQ(_models.Room.Actor.CellCount(), 0);
}

// A removed view that is on screen shrinks first and returns to its pool later. The same id can
// therefore have a living and a shrinking view, or be removed twice before the first has finished.
TEST_F(BoardTest, AShrinkingViewEndsInItsOwnTickAndAnIdThatComesBackEndsTheEarlierOne) {
    Launch();
    const int full = BattleNode::kPlayerPool.Initial;
    SpawnCell(1, 30);
    SpawnCell(2, 30);
    ShrinkingPlayerView* first = PlayerView(1);
    Remove(1);
    ASSERT_TRUE(first->IsShrinking());
    EXPECT_EQ(Board().FindDestroying(1), first);
    EXPECT_EQ(Board().TickedCount(), 2u) << "a shrinking view is still ticked";

    // Spawned and removed again while the first view still shrinks: the first ends now, the second shrinks.
    SpawnCell(1, 30);
    ShrinkingPlayerView* second = PlayerView(1);
    // The first view is still shrinking and not yet in the pool, so the same id has to get another
    // one.
    ASSERT_NE(second, first);
    Remove(1);
    EXPECT_FALSE(first->Owner().ActiveSelf()) << "back in its pool";
    EXPECT_EQ(Board().FindDestroying(1), second);
    // Three views were taken so far; the first is back, which leaves those of cell 2 and the
    // second one out.
    EXPECT_EQ(Board().PlayerPool()->CurrentSize(), full - 2);

    // One frame more than the shrinking takes, so that the view has ended by its own tick.
    Frames(second->ShrinkFrames + 1);
    EXPECT_EQ(Board().DestroyingCount(), 0u);
    EXPECT_EQ(Board().TickedCount(), 1u);
    EXPECT_EQ(Board().PlayerPool()->CurrentSize(), full - 1);

    // A reset of the room ends every view at once, alive or shrinking; the actor is the room's to empty.
    SpawnCell(3, kMe);
    Remove(2);
    // Makes sure that both kinds exist before the reset: cell 3 alive and cell 2 shrinking.
    ASSERT_EQ(Board().DestroyingCount(), 1u);
    _models.Room.Objects.Clear();
    EXPECT_EQ(Board().AliveCount(), 0u);
    EXPECT_EQ(Board().DestroyingCount(), 0u);
    EXPECT_EQ(Board().PlayerViewCount(), 0u);
    EXPECT_EQ(Board().TickedCount(), 0u);
    EXPECT_EQ(Board().MyCellCount(), 0u);
    EXPECT_EQ(Board().PlayerPool()->CurrentSize(), full);
    // The board has forgotten its own cell, yet the actor still holds it, because clearing the
    // room's objects does not touch the actor.
    EXPECT_EQ(_models.Room.Actor.CellCount(), 1);
}

TEST_F(BoardTest, SwitchingOffEmptiesTheBoardAndSwitchingOnShowsTheRoomAgain) {
    Launch();
    SpawnCell(1, kMe);
    SpawnCell(2, 30);
    Remove(2);
    ASSERT_EQ(Board().DestroyingCount(), 1u);
    Task<> off = Core::NodeTree::SetActiveAsync(&Board(), false);
    // The switch completes within the call, so the checks below need no frame in between.
    ASSERT_TRUE(off.IsCompleted());
    EXPECT_EQ(Board().PlayerPool(), nullptr);
    EXPECT_EQ(Board().AliveCount() + Board().DestroyingCount() + Board().TickedCount(), 0u);
    // Unlike a reset of the room, switching the board off does take the own cells out of the
    // actor.
    EXPECT_EQ(_models.Room.Actor.CellCount(), 0);
    Frames();
    EXPECT_EQ(Board().PlayerCellsRoot()->ChildCount(), 1u) << "only the template is left";

    Task<> on = Core::NodeTree::SetActiveAsync(&Board(), true);
    ASSERT_TRUE(on.IsCompleted());
    // Cell 2 left the room before the switch, so only cell 1 is shown again, though its view was
    // still shrinking then.
    EXPECT_EQ(Board().AliveCount(), 1u);
    EXPECT_EQ(_models.Room.Actor.CellCount(), 1) << "the own cell joins the actor once";
}

TEST_F(BoardTest, TheMoveSenderSteersTheOwnCellsOnlyInTheBattle) {
    Launch();
    SpawnCell(1, kMe, 30, {-10, 4});
    SpawnCell(2, kMe, 10, {10, 8});
    // In the menus nothing goes out.
    Frames(10);
    EXPECT_TRUE(_net->Take().empty());

    _models.Game.GameState.SetValue(Model::GameStateEnum::BattleSession);
    ASSERT_TRUE(FramesUntil([&] { return !_net->Packets.empty(); }));
    const Move still = ReadMove(_net->Take().front());
    // The mass centre weighs each cell: x is (-10 * 30 + 10 * 10) / 40 = -5 and y is (4 * 30 + 8 *
    // 10) / 40 = 5.
    EXPECT_FLOAT_EQ(still.Target.x, -5.0f) << "an idle stick holds the cells at their mass centre";
    EXPECT_FLOAT_EQ(still.Target.y, 5.0f);
    EXPECT_EQ(still.Speed, 0.0f);

    _models.Input.MoveAxis.SetValue({3, 4});
    _models.Input.MoveWorldPoint.SetValue({40, -20});
    ASSERT_TRUE(FramesUntil([&] { return !_net->Packets.empty(); }));
    const Move steered = ReadMove(_net->Take().front());
    EXPECT_EQ(steered.Target, Vector2(40, -20));
    // The axis (3, 4) has length 5 and is sent so; it is not cut down to 1.
    EXPECT_EQ(steered.Speed, 5.0f) << "the length of the axis, as it is";
    Frames(30);
    const std::size_t inASecondAndAHalf = _net->Take().size();
    // About ten moves in thirty frames, so the sender keeps its own interval and does not send on
    // each frame. One more or less is allowed for where the interval begins.
    EXPECT_GE(inASecondAndAHalf, 9u);
    EXPECT_LE(inASecondAndAHalf, 11u);

    // Spectating steers nothing; without cells there is nothing to steer, and the board forgets its own cells.
    _models.Game.GameState.SetValue(Model::GameStateEnum::Spectator);
    Frames(10);
    EXPECT_TRUE(_net->Take().empty());
    _models.Game.GameState.SetValue(Model::GameStateEnum::BattleSession);
    // Empties the actor while the room's objects stay, so the board has to notice it without any
    // removal.
    _models.Room.Actor.ClearCells();
    Frames(10);
    EXPECT_TRUE(_net->Take().empty());
    EXPECT_EQ(Board().MyCellCount(), 0u);
}

TEST_F(BoardTest, TheSplitsAndFeedsOfAFrameGoOutTogether) {
    Launch();
    Frames();
    // Drops whatever went out during the launch, so that only this test's actions are counted.
    _net->Take();
    for (const Vector2& point : {Vector2(1, 1), Vector2(2, 2), Vector2(3, 3)}) _models.Input.SplitAction.Execute(point);
    _models.Emoticons.Selected.SetValue(Net::MassSkinEnum::Heart);
    _models.Input.FeedAction.Execute({5, 5});
    _models.Emoticons.Selected.SetValue(Net::MassSkinEnum::Sad);
    Frames();
    std::vector<SentPackets::Sent> sent = _net->Take();
    // Splits and feeds go in separate packets, splits first, though they were made in the same
    // frame.
    ASSERT_EQ(sent.size(), 2u);
    ASSERT_EQ(sent[0].Actions.size(), 3u);
    EXPECT_EQ(sent[0].Actions[2].WorldPoint, Vector2(3, 3));
    EXPECT_EQ(sent[0].Actions[0].Action, RequestBatchedActionPacket::BlobActionEnum::Split);
    // A split carries no emoticon, even with one selected.
    EXPECT_EQ(sent[0].Actions[0].MassSkinId, 0);
    ASSERT_EQ(sent[1].Actions.size(), 1u);
    EXPECT_EQ(sent[1].Actions[0].Action, RequestBatchedActionPacket::BlobActionEnum::Feed);
    EXPECT_EQ(sent[1].Actions[0].MassSkinId, static_cast<std::int16_t>(Net::MassSkinEnum::Sad))
        << "the emoticon selected when the frame's feeds go out";

    Frames(3);
    EXPECT_TRUE(_net->Take().empty()) << "a frame without actions sends nothing";

    // More than one packet can count: the rest of the frame's actions follow in another.
    for (int i = 0; i < 300; ++i) _models.Input.SplitAction.Execute({float(i), 0});
    Frames();
    sent = _net->Take();
    // The 300 splits fill one packet to its limit, and the remainder goes out in the same frame
    // without loss.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Actions.size(), RequestBatchedActionPacket::kMaxEntries);
    EXPECT_EQ(sent[1].Actions.size(), 300 - RequestBatchedActionPacket::kMaxEntries);
    EXPECT_FALSE(sent[1].Frame.empty());
}

TEST_F(BoardTest, TheOwnPlayerTakesTheGameIntoTheBattleAndOutOfItWhereverTheBattleIs) {
    Launch();
    // The missing player at the launch must not be taken for one who has just left.
    EXPECT_TRUE(_models.States.Resets.empty()) << "no player at the start, and no battle to leave";
    const struct {
        const char* What;
        std::set<std::string> Held;
        std::vector<std::string> Resets;
    } cases[] = {
        {"the battle on top", {"BattleState"}, {"BattleState", "MainMenuState"}},
        {"a popup over the battle", {"BattleState", "FriendSendConfirmationState"}, {"BattleState", "MainMenuState"}},
        {"the leave confirmation", {"ExitBattleConfirmationState"}, {"BattleState", "MainMenuState"}},
        {"spectating", {"SpectateState"}, {"BattleState"}},
        {"the menu", {"MainMenuState"}, {"BattleState"}},
    };
    for (const auto& each : cases) {
        // Each case starts with an empty list. The join accounts for the first reset and the
        // player's leaving for the second, which comes only when the battle is held in some form.
        _models.States.Resets.clear();
        _models.Room.Player.SetValue(Joined(kMe, 0));
        // Set after the join, so that the held states are the ones the board finds when the player
        // leaves. A battle under a popup counts, and so does the leave confirmation on its own.
        _models.States.Held = each.Held;
        _models.Room.Player.SetValue(nullptr);
        EXPECT_EQ(_models.States.Resets, each.Resets) << each.What;
    }

    // A player still in play who leaves the battle screen asks to watch instead.
    _net->Take();
    // The player is null after the last case, so there is nobody to turn into a spectator and
    // nothing is sent.
    Board().BattleStateExited();
    EXPECT_TRUE(_net->Take().empty());
    _models.Room.Player.SetValue(Joined(kMe, 0));
    Board().BattleStateExited();
    const std::vector<SentPackets::Sent> sent = _net->Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().Type, "RequestSpectate");
}

TEST_F(BoardTest, TheRankingSumsThePlayersAndTheirTeamsAndSortsEverySecondPass) {
    Launch();
    Frames(20);
    // Twenty frames would be enough for a pass if there were players to rank.
    EXPECT_EQ(Board().OrderRefreshIteration(), 0) << "no players, no passes";

    const auto heavy = Joined(1, 0);
    const auto light = Joined(2, 1);
    // A team the board keeps no sum for still counts the player's mass.
    const auto stranger = Joined(3, 3);
    // Added out of order, with the light player first, so that the sorted result below is the work
    // of the pass.
    for (const auto& player : {light, heavy, stranger}) {
        _models.Room.Players.Add(player->Id, player);
        _models.Room.PlayersSortedByMass.push_back(player);
    }
    _models.Room.Player.SetValue(heavy);
    _models.Room.PlayerId.SetValue(1);
    _models.Game.GameState.SetValue(Model::GameStateEnum::BattleSession);
    SpawnCell(10, 1, 100);
    SpawnCell(11, 1, 50);
    SpawnCell(12, 2, 40);
    SpawnCell(13, 3, 120);
    // Its 500 would outweigh all others, so counting it for any player or team would show in the
    // sums.
    SpawnCell(14, 99, 500);  // of nobody in the room

    ASSERT_TRUE(FramesUntil([&] { return Board().OrderRefreshIteration() == 1; }));  // the first, which sorts
    EXPECT_EQ(heavy->Mass, 150);
    EXPECT_EQ(stranger->Mass, 120);
    ASSERT_NE(heavy->BiggestCell().Get(), nullptr);
    EXPECT_EQ(heavy->BiggestCell()->Mass(), 100);
    // Team 0 has 100 + 50 and team 1 has 40. The stranger's team 3 lies beyond the three sums, so
    // their 120 appears in none of them.
    EXPECT_EQ(_models.Room.TeamMass, (std::array<std::int64_t, 3>{150, 40, 0}));
    EXPECT_EQ(_models.Game.CurrentMass.Value(), 150);
    // By mass: 150, 120, 40.
    const std::vector<std::shared_ptr<Model::Player>> sorted{heavy, stranger, light};
    EXPECT_EQ(_models.Room.PlayersSortedByMass, sorted);

    // The second pass ranks without sorting; the third sorts again.
    light->Mass = 0;
    // Sorted, heavy with 150 would stand before stranger with 120. Finding heavy still last after
    // the second pass shows that it left the order alone.
    _models.Room.PlayersSortedByMass = {light, stranger, heavy};
    SpawnCell(15, 2, 1000);
    ASSERT_TRUE(FramesUntil([&] { return Board().OrderRefreshIteration() == 2; }));
    // The mass was set to 0 by hand, and the pass sums it afresh from the cells: 40 + 1000.
    EXPECT_EQ(light->Mass, 1040);
    EXPECT_EQ(_models.Room.PlayersSortedByMass.back(), heavy);
    ASSERT_TRUE(FramesUntil([&] { return Board().OrderRefreshIteration() == 3; }));
    EXPECT_EQ(_models.Room.PlayersSortedByMass.front(), light);
}

TEST_F(BoardTest, APlayerIsVisibleWhileOneOfTheirCellsIsOnScreen) {
    Launch();
    const auto seen = Joined(1, 0);
    const auto hidden = Joined(2, 0);
    _models.Room.Players.Add(1, seen);
    _models.Room.Players.Add(2, hidden);
    // Starts as visible, so the check below proves that the pass clears the flag and does not
    // merely leave it unset.
    hidden->IsVisible = true;
    SpawnCell(10, 1);
    SpawnCell(11, 1);
    SpawnCell(12, 2);
    // Player 1 keeps cell 11 on screen and loses cell 10; player 2 loses the only cell they have.
    PlayerView(10)->Shown = false;
    PlayerView(12)->Shown = false;
    // Long enough for another pass. The game state is not set to a battle in this test, so
    // visibility is refreshed without one.
    Frames(21);
    EXPECT_TRUE(seen->IsVisible);
    EXPECT_FALSE(hidden->IsVisible);
    // With the last cell of player 1 gone from the screen, the next pass must withdraw the flag.
    PlayerView(11)->Shown = false;
    Frames(21);
    EXPECT_FALSE(seen->IsVisible);
}

}  // namespace
}  // namespace Mitosa::Battle::Testing
