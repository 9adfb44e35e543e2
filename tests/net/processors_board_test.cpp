/*
 * Feeds battle packets to the board's processors and checks the room, friend, account, event and
 * particle models. BoardProcessors offers helpers to connect players, spawn objects and look them
 * up, and CoinsProcessor builds a running battle on top of it. Coin gains take two steps: Gain()
 * delivers the packet and Land() fires the completion of the particle flow it started, with the
 * tests varying what happens in between. The number given to Land() is an index into the flows in
 * the order they were started.
 */
#include <gtest/gtest.h>

#include <array>

#include "dispatch_fixture.h"
#include "net/processors/battle_info_processors.h"
#include "support/log_watch.h"

namespace Mitosa::Net::Testing {
namespace {

using Spawn = SpawnObjectsPacket::SpawnData;

class BoardProcessors : public DispatchFixture {
protected:
    BoardProcessors() { Launch(); }

    void ConnectPlayer(std::int32_t id, std::string name) {
        PlayerConnectedPacket player;
        player.id = id;
        player.name = std::move(name);
        Deliver(player);
    }
    void SpawnAll(std::vector<Spawn> spawns) {
        SpawnObjectsPacket packet;
        packet.ObjectsList = std::move(spawns);
        Deliver(packet);
    }
    // Gives an empty pointer for an id that is not on the board, so tests can check absence as
    // well. The returned shared_ptr keeps a record alive even after the room drops it.
    std::shared_ptr<Model::CellRecord> Object(std::int32_t id) const {
        const auto* found = _models.Room.Objects.TryGetValue(id);
        return found ? *found : nullptr;
    }
};

TEST_F(BoardProcessors, SpawnsMovesWeighsAndRemovesTheBoardsObjects) {
    ConnectPlayer(5, "Ann");
    SpawnAll({
        {.ObjectId = 100,
         .OwnerId = 5,
         .Type = BattleObjectTypeEnum::Blob,
         .Mass = 50,
         .Color = {255, 0, 51, 255},
         .SkinId = static_cast<std::uint8_t>(PlayerSkinEnum::Saw),
         .MaterialId = 1},
        {.ObjectId = 101,
         .OwnerId = 5,
         .Type = BattleObjectTypeEnum::Mass,
         .Mass = 10,
         .SkinId = static_cast<std::uint8_t>(MassSkinEnum::Heart)},
        {.ObjectId = 102, .Type = BattleObjectTypeEnum::Virus, .Mass = 100},
        {.ObjectId = 103, .Type = BattleObjectTypeEnum::Food, .Mass = 1},
        {.ObjectId = 104, .OwnerId = 8, .Type = BattleObjectTypeEnum::Blob, .Mass = 30, .SkinId = 200},
    });
    EXPECT_EQ(_models.Room.Objects.Count(), 4u) << "food belongs to the food field";
    // Only the blobs 100 and 104 count as player cells; the Mass object 101 does not, although it
    // has an owner.
    EXPECT_EQ(_models.Room.PlayerCells.Count(), 2u);
    const auto cell = Object(100);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(_models.Room.PlayerCells.ContainsKey(100));
    EXPECT_EQ(cell->OwnerName().Value(), _models.Room.Players.At(5)->BattleName);
    ASSERT_NE(cell->Skin(), nullptr);
    EXPECT_EQ(cell->Skin()->Texture(), "saw1");
    // A colour byte is divided by 255, so 51 becomes 0.2.
    EXPECT_EQ(cell->Skin()->RealColor(), (Color{1.0f, 0.0f, 0.2f, 1.0f}));
    EXPECT_EQ(Object(101)->Skin()->Texture(), "heart");
    EXPECT_EQ(Object(102)->Skin(), nullptr);
    EXPECT_EQ(Object(104)->OwnerName().Value(), "") << "a cell spawned before its owner has no name";
    EXPECT_EQ(Object(104)->Skin()->Texture(), "plain") << "an unknown skin falls back to the default";

    ::Mitosa::Testing::ExpectLog("Already contains object: 100 old type: Blob, new type: Mass");
    SpawnAll({{.ObjectId = 100, .Type = BattleObjectTypeEnum::Mass},
              {.ObjectId = 105, .Type = BattleObjectTypeEnum::Virus}});
    EXPECT_EQ(Object(100), cell) << "the held record stays";
    EXPECT_NE(Object(105), nullptr) << "the rest of the packet is processed";

    MoveObjectsPacket move;
    // Besides the player cell 100 the packet names the virus 102 and the unknown id 999; both are
    // passed over without stopping the rest.
    move.ObjectsList = {{100, {3.0f, 4.0f}, {1.0f, 0.0f}}, {102, {9.0f, 9.0f}, {0.0f, 0.0f}}, {999, {}, {}}};
    Deliver(move);
    EXPECT_EQ(cell->Position(), (Vector2{3.0f, 4.0f}));
    EXPECT_EQ(Object(102)->Position(), (Vector2{0.0f, 0.0f})) << "only player cells move";

    ChangeMassPacket mass;
    mass.Masses = {{102, 140}, {999, 7}};
    Deliver(mass);
    EXPECT_EQ(Object(102)->Mass().Value(), 140);

    RemoveObjectsPacket remove;
    remove.ObjIds = {100, 103, 999};
    Deliver(remove);
    EXPECT_EQ(Object(100), nullptr);
    EXPECT_FALSE(_models.Room.PlayerCells.ContainsKey(100));
    // Object 105 had brought the board to five, so removing 100 leaves four. The food 103 and the
    // unknown 999 are not in this list and change nothing.
    EXPECT_EQ(_models.Room.Objects.Count(), 4u);
}

TEST_F(BoardProcessors, TheOwnPlayerStartsAndEndsTheBattle) {
    _models.Friends.Friends.Set(7, {.ID = 7, .Name = "friend"});
    // Set before anyone connects, because a friend who joins is given the connected room as his
    // own.
    _models.Room.ConnectedRoom.SetValue(RoomId(ClusterEnum::Eu, 1, 3, RoomType::FFA));
    // Marks 5 as the own player. Player 7 connecting therefore does not start the battle, and 5
    // connecting does.
    _models.Room.PlayerId.SetValue(5);
    ConnectPlayer(7, "Bob");
    EXPECT_TRUE(_models.Friends.Friends.At(7).Online);
    EXPECT_EQ(_models.Friends.Friends.At(7).Room, _models.Room.ConnectedRoom.Value());
    EXPECT_FALSE(_models.Room.IsPlaying());

    ConnectPlayer(5, "Me");
    ASSERT_TRUE(_models.Room.IsPlaying());
    EXPECT_EQ(_models.Room.Player.Value()->Id, 5);
    EXPECT_NE(_models.Game.BattleStartTime, DateTime::MinValue);
    EXPECT_EQ(_models.Room.PlayersSortedByMass.size(), 2u);

    SpawnAll({{.ObjectId = 1, .OwnerId = 5, .Type = BattleObjectTypeEnum::Blob, .Mass = 20},
              {.ObjectId = 2, .OwnerId = 7, .Type = BattleObjectTypeEnum::Blob, .Mass = 20}});
    // Gives the actor a cell, so that the count of 0 after leaving shows it was emptied.
    _models.Room.Actor.AddCell(Object(1));

    PlayerDisconnectedPacket left;
    left.id = 5;
    Deliver(left);
    EXPECT_FALSE(_models.Room.IsPlaying());
    EXPECT_EQ(_models.Room.Actor.CellCount(), 0);
    EXPECT_FALSE(_models.Room.Players.ContainsKey(5));
    EXPECT_EQ(_models.Room.PlayersSortedByMass.size(), 1u);
    ASSERT_NE(Object(1), nullptr) << "the cells stay until the server removes them";
    // Only the cells of the player who left lose their owner; cell 2 belongs to player 7, who is
    // still there.
    EXPECT_FALSE(Object(1)->HasOwner().Value());
    EXPECT_TRUE(Object(2)->HasOwner().Value());

    left.id = 7;
    Deliver(left);
    EXPECT_FALSE(_models.Friends.Friends.At(7).Online);
    // No player 42 ever connected, so this departure finds nothing to remove.
    left.id = 42;
    Deliver(left);
    EXPECT_EQ(_models.Room.Players.Count(), 0u);
}

TEST(PongSmoothing, LeavesTheLargestSampleOut) {
    using History = std::array<float, PongProcessor::kHistorySize>;
    struct Case {
        History Samples;
        float Smooth;
    };
    const Case cases[] = {
        {{}, 0.0f},
        {{0.3f}, 0.0f},
        {{0.3f, 0.1f}, 0.1f},
        {{0.1f, 0.3f, 0.3f}, 0.2f},
        {{0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.5f}, 0.2f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(PongProcessor::SmoothOf(c.Samples), c.Smooth);
}

TEST_F(BoardProcessors, ServerTextsBecomeToasts) {
    std::vector<std::string> toasts;
    const auto watch = _models.Events.GodVoice.Subscribe([&](const std::string& text) { toasts.push_back(text); });
    SendMessagePacket message;
    message.msg = "Server restarts soon";
    Deliver(message);
    EXPECT_EQ(toasts, (std::vector<std::string>{"Server restarts soon"}));
    watch.Dispose();
}

class CoinsProcessor : public BoardProcessors {
protected:
    // The order matters: the player id must be known before player 5 connects for the battle to
    // start, and cell 1 must be spawned before Object(1) can be used. Cell 2 belongs to player 6,
    // who is not connected. The balance starts at 100.
    CoinsProcessor() {
        _models.Room.PlayerId.SetValue(5);
        ConnectPlayer(5, "Me");
        SpawnAll({{.ObjectId = 1, .OwnerId = 5, .Type = BattleObjectTypeEnum::Blob, .Mass = 20},
                  {.ObjectId = 2, .OwnerId = 6, .Type = BattleObjectTypeEnum::Blob, .Mass = 20}});
        Object(1)->SetViewPosition({4.0f, 5.0f, 0.0f});
        _models.Room.Actor.AddCell(Object(1));
        _models.Account.SetCoins(100);
    }

    // The balance is the new total and not an increment; the coins gained set the number of
    // particles.
    void Gain(std::int32_t blobId, std::int32_t coins, std::int32_t balance) {
        CoinsGainedPacket packet;
        packet.blobId = blobId;
        packet.coinsGained = coins;
        packet.balance = balance;
        Deliver(packet);
    }
    void Land(std::size_t flow) { _models.Particles.Flows.at(flow).OnComplete(); }
    std::int32_t Coins() const { return _models.Account.Coins.Value(); }
};

TEST_F(CoinsProcessor, CoinsOfTheOwnCellsFlyAndTheBalanceChangesWhenTheyLand) {
    Gain(2, 10, 110);
    EXPECT_EQ(Coins(), 110) << "another player's cell: at once";
    Gain(1, 0, 115);
    EXPECT_EQ(Coins(), 115) << "no coins gained: at once";
    EXPECT_TRUE(_models.Particles.Flows.empty());

    Gain(1, 12, 127);
    ASSERT_EQ(_models.Particles.Flows.size(), 1u);
    const Model::ParticleEmitData& flow = _models.Particles.Flows[0];
    EXPECT_EQ(flow.Key, "Gold");
    EXPECT_EQ(flow.Space, Model::SourceSpaceEnum::World);
    EXPECT_EQ(flow.Source, (Vector3{4.0f, 5.0f, 0.0f}));
    EXPECT_EQ(flow.ParticleCount, 12);
    EXPECT_EQ(Coins(), 115);
    Land(0);
    EXPECT_EQ(Coins(), 127);
}

TEST_F(CoinsProcessor, ALandingNeverBringsBackAnOlderBalance) {
    // A newer balance at once, from the profile, and from elsewhere (equal to the shown one, or not).
    Gain(1, 10, 110);
    Gain(2, 5, 150);
    // Flow 0 still carries 110, but 150 has been applied since, so the landing is ignored.
    Land(0);
    EXPECT_EQ(Coins(), 150);

    // Newer means later to arrive, not larger: the flow carries 160 and still loses to the
    // profile's 150, which equals the balance already shown.
    Gain(1, 10, 160);
    MyPlayerInfoPacket profile;
    profile.Coins = 150;
    Deliver(profile);
    Land(1);
    EXPECT_EQ(Coins(), 150) << "the profile came later, though it changed nothing";

    Gain(1, 10, 160);
    // A change made outside the packets also outdates the flow: 150 becomes 100 and the landing
    // 160 is dropped.
    _models.Account.AddCoins(-50);
    Land(2);
    EXPECT_EQ(Coins(), 100);

    // Two flows: the older landing first is overtaken; the newer landing first wins.
    Gain(1, 10, 110);
    Gain(1, 10, 120);
    // Flow 3 lands while flow 4 is in the air. It may still apply its 110, since the newer 120 has
    // not been shown yet.
    Land(3);
    EXPECT_EQ(Coins(), 110);
    Land(4);
    EXPECT_EQ(Coins(), 120);
    Gain(1, 10, 130);
    Gain(1, 10, 140);
    // Flow 6 brings 140 first, so the 130 of flow 5 is out of date when it lands, and a second
    // landing of flow 5 changes nothing either.
    Land(6);
    Land(5);
    EXPECT_EQ(Coins(), 140);
    Land(5);
    EXPECT_EQ(Coins(), 140) << "a flow lands once";
}

TEST_F(CoinsProcessor, AFlowThatOutlivesItsProcessorAppliesNothing) {
    Gain(1, 10, 110);
    // Switching the node off ends the processor that started flow 0. Its completion can still be
    // called afterwards, so it must not rely on that processor, and the new one does not take the
    // flow over: the balance stays at 100 and not 110.
    SetNodeActive(false);
    SetNodeActive(true);
    Land(0);
    EXPECT_EQ(Coins(), 100);
}

}  // namespace
}  // namespace Mitosa::Net::Testing
