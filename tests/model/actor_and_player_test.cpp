/*
 * Checks how single cells are summed up for their owner, first in MitosaActor and then in Player.
 * The actor tests use real cell records and compare centre, radius and lookup with values worked
 * out by hand, including empty, weightless and negative cases. The player tests use a fake cell
 * component on scene objects, so that a cell can vanish while the player still refers to it. The
 * last test publishes the network and room models through AppAccess, which is where IsMe finds the
 * local player's id.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "model/app/app_access.h"
#include "model/battle/mitosa_actor.h"
#include "model/battle/player.h"
#include "model/room/network_model.h"
#include "model/room/room_model.h"

namespace Mitosa::Model {
namespace {

// Makes a cell with the given mass and shown position. The spawn position is left alone because
// the actor's centre and distances are taken from the view position, and the mass goes through
// SetMass, which takes an int32.
std::shared_ptr<CellRecord> Cell(std::int32_t id, std::int32_t mass, Vector2 shown, std::int32_t owner = 5) {
    Net::SpawnObjectsPacket::SpawnData spawn;
    spawn.ObjectId = id;
    spawn.OwnerId = owner;
    spawn.Type = BattleObjectTypeEnum::Blob;
    auto cell = std::make_shared<CellRecord>(spawn, "", nullptr);
    cell->SetMass({id, mass});
    cell->SetViewPosition({shown.x, shown.y, 0.0f});
    return cell;
}

TEST(MitosaActor, TheCentreIsWeightedByMassAndNeverDividesByZero) {
    MitosaActor actor;
    EXPECT_EQ(actor.MassCenter(), Vector2(0.0f, 0.0f));
    actor.AddCell(Cell(1, 0, {4.0f, 8.0f}));
    EXPECT_EQ(actor.MassCenter(), Vector2(4.0f, 8.0f)) << "one cell is its own centre, whatever it weighs";
    actor.AddCell(Cell(2, 0, {0.0f, 0.0f}));
    EXPECT_EQ(actor.MassCenter(), Vector2(2.0f, 4.0f)) << "weightless cells: the plain average";
    // The two weightless cells now count for nothing: (300 * 10 + 100 * -10) / 400 = 5 on x, and 0
    // on y.
    actor.AddCell(Cell(3, 300, {10.0f, 0.0f}));
    actor.AddCell(Cell(4, 100, {-10.0f, 0.0f}));
    EXPECT_EQ(actor.MassCenter(), Vector2(5.0f, 0.0f));
}

TEST(MitosaActor, TheCombinedRadiusIsCachedUntilMassOrCountChange) {
    MitosaActor actor;
    EXPECT_EQ(actor.RefreshRadius(), 0.0f);
    // Without cells the largest radius is 0.01 rather than 0, while the combined radius is 0.
    EXPECT_FLOAT_EQ(actor.MaxRadius(), 0.01f);
    const auto first = Cell(1, 100, {0.0f, 0.0f});
    actor.AddCell(first);
    EXPECT_FLOAT_EQ(actor.RefreshRadius(), std::sqrt(100.0f / 3.1415927f)) << "one cell: factor 1";

    const auto second = Cell(2, 100, {0.0f, 0.0f});
    actor.AddCell(second);
    const float two = actor.RefreshRadius();
    // The factor grows by 0.2 / 9 for each cell after the first, so two cells give about 1.022 and
    // ten reach 1.2.
    EXPECT_FLOAT_EQ(two, std::sqrt(200.0f / 3.1415927f) * (1.0f + 0.2f / 9.0f));
    // Total and count are again 200 and 2 at the next refresh, so the cached radius stands. The
    // largest radius still has to follow the first cell, which grew from 100 to 150.
    first->SetMass({1, 150});
    second->SetMass({2, 50});  // the same total
    EXPECT_EQ(actor.RefreshRadius(), two);
    EXPECT_FLOAT_EQ(actor.MaxRadius(), first->Radius().Value()) << "the largest radius is always refreshed";

    // Ten more cells of 100 make twelve cells with a total mass of 1200.
    for (int id = 3; id <= 12; ++id) actor.AddCell(Cell(id, 100, {0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(actor.RefreshRadius(), std::sqrt(1200.0f / 3.1415927f) * 1.2f) << "ten or more cells: 1.2";
    // Brings the total to 1200 - 20000 = -18800, whose square root would be NaN if it were taken
    // directly.
    actor.AddCell(Cell(13, -20000, {0.0f, 0.0f}));
    EXPECT_FALSE(std::isnan(actor.RefreshRadius()));
}

TEST(MitosaActor, FindsCellsAndOwners) {
    MitosaActor actor;
    EXPECT_EQ(actor.GetId(), -1);
    EXPECT_EQ(actor.GetCell(1), nullptr);
    EXPECT_FLOAT_EQ(actor.MyMaxDistance({3.0f, 3.0f, 0.0f}), 0.01f);
    const auto a = Cell(1, 10, {1.0f, 1.0f}, 9);
    const auto b = Cell(2, 10, {5.0f, -2.0f}, 9);
    actor.AddCell(a);
    actor.AddCell(b);
    EXPECT_EQ(actor.GetId(), 9);
    EXPECT_EQ(actor.GetCell(2), b.get());
    EXPECT_EQ(actor.GetCell(77), a.get()) << "no match gives the first cell";
    EXPECT_FLOAT_EQ(actor.MyMaxDistance({0.0f, 0.0f, 0.0f}), 5.0f);
    // The fallback for an unknown id moves on to the next remaining cell once the first is
    // removed.
    actor.RemoveCell(1);
    EXPECT_EQ(actor.GetCell(77), b.get());
    actor.RemoveCell(*b);
    EXPECT_EQ(actor.CellCount(), 0);
}

// Stands in for a battle cell: the test sets its mass directly, and its position is that of the
// scene object that owns it.
class FakePlayerCell : public Component, public IPlayerCell {
public:
    std::int32_t CellMass = 0;
    std::int32_t Mass() const override { return CellMass; }
    Vector3 WorldPosition() const override { return Owner().WorldPosition(); }
    REFLECT_CLASS(FakePlayerCell, (Component), (), (), ())
};

class PlayerTest : public testing::Test {
protected:
    Engine _engine{EngineOptions{.VirtualClock = true}};
};

TEST_F(PlayerTest, TheFirstOfEqualCellsStaysTheBiggestUntilItIsGone) {
    Net::PlayerConnectedPacket packet;
    packet.id = 3;
    packet.name = "  Bob ";
    packet.clanTag = "TAG";
    Player player(packet);
    EXPECT_EQ(player.MitosaName, "Bob");
    // The surrounding spaces are trimmed before the name is wrapped in noparse, and the two
    // composed names differ only in the colour of the tag.
    EXPECT_EQ(player.BattleName, "<color=#AAAAAA>TAG</color> <noparse>Bob</noparse>");
    EXPECT_EQ(player.LeaderboardName, "<color=#888888>TAG</color> <noparse>Bob</noparse>");

    auto first = std::make_unique<SceneObject>("first");
    auto second = std::make_unique<SceneObject>("second");
    first->SetWorldPosition({1.0f, 2.0f, 0.0f});
    auto& a = first->AddComponent<FakePlayerCell>();
    auto& b = second->AddComponent<FakePlayerCell>();
    // With equal masses the cell added first keeps its place; a later one does not displace it on
    // a tie.
    a.CellMass = b.CellMass = 50;
    player.AddCellToCalculator(a);
    player.AddCellToCalculator(b);
    EXPECT_EQ(player.Mass, 100);
    EXPECT_EQ(player.BiggestCell().Get(), &a);
    EXPECT_EQ(player.PlayerCenter(), Vector3(1.0f, 2.0f, 0.0f));

    // Destroys the scene object together with its component, so the reference a must not be used
    // from here on. The player has to notice the loss by itself and gives a zero centre.
    first.reset();
    EXPECT_EQ(player.PlayerCenter(), Vector3(0.0f, 0.0f, 0.0f));
    player.AddCellToCalculator(b);
    EXPECT_EQ(player.BiggestCell().Get(), &b) << "a gone cell is replaced";
    player.ResetCalculator();
    EXPECT_EQ(player.Mass, 0);
    EXPECT_EQ(player.BiggestCell().Get(), nullptr);
}

TEST_F(PlayerTest, IsMeReadsTheRoomThatTheApplicationPublished) {
    Net::PlayerConnectedPacket packet;
    packet.id = 3;
    const Player player(packet);
    EXPECT_FALSE(player.IsMe()) << "nothing published";
    NetworkModel network;
    RoomModel room;
    // AppAccess hands back the address of these locals, so Withdraw must run before they go out of
    // scope, or later tests would reach dead objects.
    AppAccess::Publish(network, room);
    EXPECT_EQ(AppAccess::Network(), &network);
    room.PlayerId.SetValue(3);
    EXPECT_TRUE(player.IsMe());
    // The answer follows the room's current player id; it is not fixed when the player is created.
    room.PlayerId.SetValue(4);
    EXPECT_FALSE(player.IsMe());
    AppAccess::Withdraw();
    EXPECT_EQ(AppAccess::Room(), nullptr);
}

}  // namespace
}  // namespace Mitosa::Model
