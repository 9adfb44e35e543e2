// The board's simulation, stepped by hand, as a member sees it through the client's decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "devserver/room.h"
#include "protocol/codec/packet_decoder.h"
#include "protocol/packets/in/room_packets.h"

namespace Mitosa::DevServer {
namespace {

// Twenty steps make one second of board time, so a loop of 200 steps plays ten seconds.
constexpr float kStep = 0.05f;

/// Decodes everything it is sent and keeps the board and the players in play as a client would, failing on an
/// object or a player that comes twice or goes unseen.
class MirrorMember final : public IRoomMember {
public:
    // A frame starts with two bytes of length, which the decoder does not take as part of the body
    // but does count in the size it is given. This is the same split that RawClient::Next makes.
    // The room calls this directly, so whatever it has sent is already in the maps when a Step
    // returns.
    void Send(Frame frame) override {
        std::unique_ptr<Net::Packet> packet = Net::DecodePacket(std::span(frame).subspan(2), int(frame.size()));
        ASSERT_TRUE(packet);
        if (auto* spawn = dynamic_cast<Net::SpawnObjectsPacket*>(packet.get())) {
            for (const auto& entry : spawn->ObjectsList) {
                // emplace leaves an entry that is already there alone and gives false, which is
                // how a second spawn of the same id shows.
                EXPECT_TRUE(Objects.emplace(entry.ObjectId, entry.Type).second) << "spawned twice: " << entry.ObjectId;
            }
        } else if (auto* remove = dynamic_cast<Net::RemoveObjectsPacket*>(packet.get())) {
            for (const std::int32_t id : remove->ObjIds) {
                // erase gives the number of entries it took out, so 0 means that this member was
                // never told of the object.
                EXPECT_EQ(Objects.erase(id), 1u) << "removed unseen: " << id;
            }
        } else if (auto* connected = dynamic_cast<Net::PlayerConnectedPacket*>(packet.get())) {
            // The client refuses a player it already has.
            EXPECT_TRUE(InPlay.insert(connected->id).second) << "connected twice: " << connected->id;
        } else if (auto* disconnected = dynamic_cast<Net::PlayerDisconnectedPacket*>(packet.get())) {
            EXPECT_EQ(InPlay.erase(disconnected->id), 1u) << "left unseen: " << disconnected->id;
            // Kept as a count, so that a test can tell a player who left once from one who never
            // left or left twice.
            ++Disconnections[disconnected->id];
        } else if (auto* coins = dynamic_cast<Net::CoinsGainedPacket*>(packet.get())) {
            // The gains add up over all packets, while the balance is the one named by the latest
            // packet.
            CoinsGained += coins->coinsGained;
            Balance = coins->balance;
        } else if (dynamic_cast<Net::RoomJoinEndPacket*>(packet.get())) {
            JoinEnded = true;
        }
    }

    // Stands in for the account: the room reports what was earned and gets the new total back.
    // Coins start at 100, so a gain of 7 returns 107, and a test can compare the balance the room
    // then sends with Coins.
    std::int32_t Earn(std::int32_t coins, std::int64_t experience) override {
        Coins += coins;
        Experience += experience;
        return Coins;
    }

    std::map<std::int32_t, Net::BattleObjectTypeEnum> Objects;
    std::set<std::int32_t> InPlay;
    std::map<std::int32_t, int> Disconnections;
    bool JoinEnded = false;
    std::int32_t Coins = 100;
    std::int64_t Experience = 0;
    std::int32_t CoinsGained = 0;
    std::int32_t Balance = 0;
};

// A board with no food, viruses or bots unless a test asks for them, so that only what the test
// places can act on it. Players and objects draw their ids from one counter and so never share
// one.
class RoomTest : public testing::Test {
protected:
    explicit RoomTest(RoomSettings settings = {.FoodCount = 0, .VirusCount = 0, .Bots = 0})
        : Board(settings, 11, [this] { return _nextId++; }) {}

    std::int32_t Join(MirrorMember& member) {
        const std::int32_t id = _nextId++;
        Board.Join(id, member);
        return id;
    }

    void Play(std::int32_t id, std::string name = "Me") { Board.Play(id, {.Name = std::move(name)}, 5); }

    // Rounds up to whole steps: 0.12 seconds takes three, at 0, 0.05 and 0.10.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) Board.Step(kStep);
    }

    // Gives copies, so a caller may place more cells while it walks through them. They show the
    // board as it was at the call, and have to be fetched again after a step.
    std::vector<Cell> CellsOf(std::int32_t id) const {
        std::vector<Cell> cells;
        for (const Cell& cell : Board.Cells()) {
            if (cell.OwnerId == id) cells.push_back(cell);
        }
        return cells;
    }

    // Sums over all of a player's cells, the start cell included, so splitting and merging should
    // leave the result as it was.
    float MassOf(std::int32_t id) const {
        float mass = 0.0f;
        for (const Cell& cell : CellsOf(id)) mass += cell.Mass;
        return mass;
    }

    /// Puts a hunter of 3000 at each of `hunters`, all one member's, then lets another member enter play `rounds`
    /// times. For each entry, the narrowest gap between the edge of the newcomer's cell and the edge of a hunter.
    std::vector<float> EntryGaps(const std::vector<Vector2>& hunters, int rounds) {
        constexpr float kHunterMass = 3000.0f;
        MirrorMember big;
        MirrorMember me;
        const std::int32_t bigId = Join(big);
        const std::int32_t meId = Join(me);
        Play(bigId, "Big");
        Board.Step(kStep);
        // These come on top of the start cell that Play gave the same member. That one is not
        // among the hunters, and the gaps leave it out.
        for (const Vector2& hunter : hunters) Board.PlaceCell(bigId, hunter, kHunterMass);
        std::vector<float> gaps;
        for (int round = 0; round < rounds; ++round) {
            Play(meId);
            // The newcomer's cell is looked up before any step, so the gap is measured where the
            // room put it and not where it drifted to.
            const std::vector<Cell> mine = CellsOf(meId);
            EXPECT_EQ(mine.size(), 1u);
            // Without a cell there is nothing to measure. The expectation above has already failed
            // the test, so the shorter result cannot pass unnoticed.
            if (mine.empty()) break;
            float narrowest = std::numeric_limits<float>::max();
            for (const Vector2& hunter : hunters) {
                const float apart = std::hypot(mine[0].Position.x - hunter.x, mine[0].Position.y - hunter.y);
                // The distance between the centres less both radii: centres 50 apart with radii of
                // 30 and 5 leave a gap of 15, and a negative gap means that the two overlap.
                narrowest = std::min(narrowest, apart - Rules::Radius(kHunterMass) - Rules::Radius(mine[0].Mass));
            }
            gaps.push_back(narrowest);
            // The member leaves play, and a step passes, before the next round, so that each round
            // enters afresh with a single cell.
            Board.Spectate(meId);
            Board.Step(kStep);
        }
        return gaps;
    }

    Room Board;

private:
    std::int32_t _nextId = 1;
};

TEST_F(RoomTest, AMemberSeesEveryObjectOnceAndAllThatGoes) {
    // Object ids start at 1000, clear of the members' own ids 1 and 2.
    Room busy({.FoodCount = 200, .VirusCount = 5, .Bots = 6}, 5, [n = 1000]() mutable { return n++; });
    MirrorMember early;
    MirrorMember late;
    busy.Join(1, early);
    EXPECT_TRUE(early.JoinEnded);
    for (int i = 0; i < 200; ++i) busy.Step(kStep);
    // By now the bots have played ten seconds. The late member has to be given the board as it
    // stands and then every change after that, while the early one has followed it from the start.
    busy.Join(2, late);
    busy.Play(2, {.Name = "Late"}, 5);
    for (int i = 0; i < 400; ++i) busy.Step(kStep);

    // Built from the room's own lists after the last step, so a removal that was never sent shows
    // as an extra object in a mirror, and a missing spawn as a gap.
    std::map<std::int32_t, Net::BattleObjectTypeEnum> expected;
    for (const Food& food : busy.FoodPellets()) expected.emplace(food.Id, Net::BattleObjectTypeEnum::Food);
    for (const Virus& virus : busy.Viruses()) expected.emplace(virus.Id, Net::BattleObjectTypeEnum::Virus);
    for (const EjectedMass& mass : busy.Ejected()) expected.emplace(mass.Id, Net::BattleObjectTypeEnum::Mass);
    for (const Cell& cell : busy.Cells()) expected.emplace(cell.Id, Net::BattleObjectTypeEnum::Blob);
    EXPECT_EQ(early.Objects, expected);
    EXPECT_EQ(late.Objects, expected);
    EXPECT_EQ(early.InPlay, late.InPlay);
}

TEST_F(RoomTest, BotsForage) {
    Room foraging({.FoodCount = 300, .VirusCount = 0, .Bots = 1}, 3, [n = 1]() mutable { return n++; });
    // The bot is alone on the board, so the first cell in the list is its own.
    const float start = foraging.Cells().front().Mass;
    for (int i = 0; i < 200; ++i) foraging.Step(kStep);
    EXPECT_GT(foraging.Cells().front().Mass, start + 5.0f);
}

TEST_F(RoomTest, BotsFleeFromABiggerCellAndChaseASmallerOne) {
    // A lone bot and a player, with a cell of the player's to the bot's right; gives how far the bot went right.
    const auto botMovesRight = [](float mass) {
        // Both calls use the same seed and setup, so the mass of the placed cell is the only
        // difference between them.
        Room room({.FoodCount = 0, .VirusCount = 0, .Bots = 1}, 3, [n = 1]() mutable { return n++; });
        MirrorMember member;
        room.Join(100, member);
        room.Play(100, {.Name = "Other"}, 5);
        room.Step(kStep);
        // The bot came with the room, before the member joined, so its cell is at the front of the
        // list.
        const Vector2 start = room.Cells().front().Position;
        room.PlaceCell(100, start + Vector2(20.0f, 0.0f), mass);
        for (int i = 0; i < 10; ++i) room.Step(kStep);
        // The placed cell lies 20 to the right, so a positive result is a move towards it and a
        // negative one a move away.
        return room.Cells().front().Position.x - start.x;
    };
    EXPECT_LT(botMovesRight(400.0f), 0.0f) << "runs from a hunter";
    EXPECT_GT(botMovesRight(5.0f), 0.0f) << "chases a morsel";
}

TEST_F(RoomTest, ABiggerCellEatsASmallerOneAndEarnsCoins) {
    MirrorMember me;
    MirrorMember other;
    const std::int32_t meId = Join(me);
    const std::int32_t otherId = Join(other);
    Play(meId);
    Play(otherId, "Other");
    Board.Step(kStep);
    // The other player's start cell meets a cell of mine, and the cell to watch is eaten by the big one.
    for (const Cell& cell : CellsOf(otherId)) Board.PlaceCell(meId, cell.Position, 60.0f);
    // The prey of 50 lies 1 away from the centre of this cell of 200, well inside it. One step
    // should therefore leave it with at least 200 + 50 = 250, which the check at the end looks for
    // by this id.
    const std::int32_t big = Board.PlaceCell(meId, {-100.0f, -100.0f}, 200.0f);
    Board.PlaceCell(otherId, {-99.0f, -100.0f}, 50.0f);
    Board.Step(kStep);

    EXPECT_TRUE(CellsOf(otherId).empty());
    // Losing two cells in the same step must still count as leaving once. Had no packet come, the
    // map would give 0 here.
    EXPECT_EQ(other.Disconnections[otherId], 1) << "the eaten player leaves play";
    EXPECT_FALSE(me.InPlay.contains(otherId));
    EXPECT_GT(me.CoinsGained, 0);
    EXPECT_EQ(me.Balance, me.Coins);
    EXPECT_GE(me.Experience, 50);
    bool grew = false;
    for (const Cell& cell : CellsOf(meId)) grew |= cell.Id == big && cell.Mass >= 250.0f;
    EXPECT_TRUE(grew);
}

TEST_F(RoomTest, APlayerEntersPlayClearOfEveryCellThatCouldEatIt) {
    // Big cells over a third of the board, as bots that have eaten for an hour; a newcomer who lands in one is
    // eaten before the client can show the battle.
    std::vector<Vector2> giants;
    // Nine giants in a grid of three by three, their centres 100 apart, leave only the lanes
    // between them and the rim to start in.
    for (const float x : {-100.0f, 0.0f, 100.0f}) {
        for (const float y : {-100.0f, 0.0f, 100.0f}) giants.emplace_back(x, y);
    }
    // The place is chosen anew on each entry, so one good start would prove little; twenty are
    // tried.
    const std::vector<float> gaps = EntryGaps(giants, 20);
    for (std::size_t round = 0; round < gaps.size(); ++round) EXPECT_GT(gaps[round], 0.0f) << "round " << round;
}

TEST_F(RoomTest, APlayerStartsOutOfAHuntersSightWhereTheBoardHasRoom) {
    // Four hunters, one in the middle of each quarter, leave enough open board to start beyond the
    // sight of them all.
    const std::vector<float> gaps = EntryGaps({{-75.0f, -75.0f}, {-75.0f, 75.0f}, {75.0f, -75.0f}, {75.0f, 75.0f}}, 40);
    for (std::size_t round = 0; round < gaps.size(); ++round) {
        EXPECT_GT(gaps[round], Rules::kBotSight) << "round " << round << ": not just outside a hunter, but out of "
                                                 << "its sight";
    }
}

TEST(GiantRoomTest, AGiantSitsStillInTheMiddleAndEatsAPlayerWhoSteersIntoIt) {
    // Viruses all over and many bots: the giant bursts on none of them and never moves.
    Room room({.FoodCount = 100, .VirusCount = 30, .Bots = 6, .PlayerStartMass = 60.0f, .GiantMass = 1500.0f}, 7,
              [n = 1]() mutable { return n++; });
    MirrorMember me;
    room.Join(100, me);
    room.Play(100, {.Name = "Me"}, 5);
    room.Step(kStep);
    // Finds the giant through its owner's name and looks again on each call, so the later checks
    // see the board after the steps.
    const auto giantCells = [&] {
        std::vector<Cell> cells;
        for (const Cell& cell : room.Cells()) {
            if (room.Players().at(cell.OwnerId).Card.Name == "Giant") cells.push_back(cell);
        }
        return cells;
    };
    ASSERT_EQ(giantCells().size(), 1u);
    // This points into the room's own list of cells, so it is read before the next step changes
    // them.
    const auto mine = std::ranges::find(room.Cells(), 100, &Cell::OwnerId);
    ASSERT_NE(mine, room.Cells().end());
    EXPECT_FLOAT_EQ(mine->Mass, 60.0f) << "a player starts at the room's start mass";
    // The giant sits at the origin, so the length of the position is the distance between the two
    // centres, and it must exceed both radii together.
    EXPECT_GT(std::hypot(mine->Position.x, mine->Position.y), Rules::Radius(1500.0f) + Rules::Radius(60.0f))
        << "and clear of the giant";

    room.Steer(100, {0.0f, 0.0f}, 1.0f);
    // Gives the player up to twenty seconds to reach the middle, and stops as soon as it is out of
    // play.
    for (int i = 0; i < 400 && !me.Disconnections.contains(100); ++i) room.Step(kStep);
    EXPECT_EQ(me.Disconnections[100], 1) << "eaten, the player leaves play";
    ASSERT_EQ(giantCells().size(), 1u);
    EXPECT_EQ(giantCells().front().Position, Vector2(0.0f, 0.0f));
}

TEST_F(RoomTest, SmallCellsAreFasterThanBigOnes) {
    MirrorMember small;
    MirrorMember big;
    const std::int32_t smallId = Join(small);
    const std::int32_t bigId = Join(big);
    Play(smallId);
    Play(bigId);
    Board.Step(kStep);
    const Vector2 smallStart = CellsOf(smallId).front().Position;
    const std::int32_t bigCell = Board.PlaceCell(bigId, {-100.0f, -100.0f}, 2000.0f);
    // Each target lies 100 straight to the right of the cell being watched, so the whole move
    // shows in x and the two can be compared.
    Board.Steer(smallId, smallStart + Vector2(100.0f, 0.0f), 1.0f);
    Board.Steer(bigId, Vector2(0.0f, -100.0f), 1.0f);
    Run(1.0f);
    const float smallMoved = CellsOf(smallId).front().Position.x - smallStart.x;
    float bigMoved = 0.0f;
    for (const Cell& cell : CellsOf(bigId)) {
        // The big player also has its start cell, so the right one is picked by id. It began at x
        // = -100, and adding 100 gives the way it went: a cell now at -97 has moved 3.
        if (cell.Id == bigCell) bigMoved = cell.Position.x + 100.0f;
    }
    EXPECT_GT(smallMoved, 0.0f);
    EXPECT_GT(bigMoved, 0.0f);
    EXPECT_GT(smallMoved, bigMoved * 1.5f);
}

TEST_F(RoomTest, ASplitHalvesACellAndThePartsMergeLater) {
    MirrorMember me;
    const std::int32_t id = Join(me);
    Play(id);
    Board.Step(kStep);
    Board.PlaceCell(id, {0.0f, 0.0f}, 100.0f);
    // Taken before the split and with the start cell included, as the sum to which both later
    // checks return.
    const float mass = MassOf(id);
    Board.Split(id, {50.0f, 0.0f});
    Board.Step(kStep);
    EXPECT_EQ(CellsOf(id).size(), 3u);  // the start cell is too small to split
    EXPECT_NEAR(MassOf(id), mass, 0.01f);
    Board.Steer(id, {0.0f, 0.0f}, 1.0f);
    // The parts may merge only after the wait, and the five seconds on top let them come together
    // at the middle, where they are steered. The start cell joins them too, which is why one cell
    // is left and not two.
    Run(Rules::kMergeSeconds + 5.0f);
    EXPECT_EQ(CellsOf(id).size(), 1u);
    EXPECT_NEAR(MassOf(id), mass, 0.01f);
}

TEST_F(RoomTest, AVirusBurstsACellBigEnoughToEatIt) {
    MirrorMember me;
    const std::int32_t id = Join(me);
    Play(id);
    Board.Step(kStep);
    const std::int32_t virus = Board.PlaceVirus({50.0f, 50.0f});
    Board.PlaceCell(id, {50.0f, 50.0f}, 400.0f);
    Board.Step(kStep);
    EXPECT_FALSE(me.Objects.contains(virus));
    // One for the start cell, one for what is left of the burst cell, and the pieces thrown off.
    EXPECT_GE(CellsOf(id).size(), 1u + 1u + static_cast<std::size_t>(Rules::kMaxBurstPieces));
}

TEST_F(RoomTest, FeedingEjectsMassThatGlidesAway) {
    MirrorMember me;
    const std::int32_t id = Join(me);
    Play(id);
    Board.Step(kStep);
    Board.PlaceCell(id, {0.0f, 0.0f}, 100.0f);
    // The target is straight up from the cell, so the glide shows in y alone. The 9 is the skin,
    // which the ejected mass has to carry on.
    Board.Feed(id, {0.0f, 100.0f}, 9);
    Board.Step(kStep);
    ASSERT_EQ(Board.Ejected().size(), 1u);
    EXPECT_EQ(Board.Ejected().front().Skin, 9);
    // Position is read as a plain number before the run, since the mass itself moves on.
    const float start = Board.Ejected().front().Position.y;
    Run(Rules::kGlideSeconds);
    EXPECT_GT(Board.Ejected().front().Position.y, start + 10.0f);
    EXPECT_EQ(me.Objects.at(Board.Ejected().front().Id), Net::BattleObjectTypeEnum::Mass);
}

TEST_F(RoomTest, SpectatingLeavesPlayAndAPlayerMayPlayAgain) {
    MirrorMember me;
    const std::int32_t id = Join(me);
    Play(id);
    Board.Step(kStep);
    EXPECT_TRUE(me.InPlay.contains(id));
    Board.Spectate(id);
    // The step between leaving and playing again lets the member hear of the leaving. The mirror
    // would fail on a second connection of a player that it still holds.
    Board.Step(kStep);
    EXPECT_FALSE(me.InPlay.contains(id));
    EXPECT_TRUE(CellsOf(id).empty());
    Play(id);
    Board.Step(kStep);
    EXPECT_TRUE(me.InPlay.contains(id));
    EXPECT_EQ(CellsOf(id).size(), 1u);
}

class TeamRoomTest : public RoomTest {
protected:
    TeamRoomTest() : RoomTest({.Type = 1, .FoodCount = 0, .VirusCount = 0, .Bots = 0, .Teams = 3}) {}
};

TEST_F(TeamRoomTest, TeamMatesDoNotEatEachOther) {
    // Each member is held by pointer so that its address stays the same while the vector grows;
    // the room goes on sending to the member it was given.
    std::vector<std::unique_ptr<MirrorMember>> members;
    std::vector<std::int32_t> ids;
    // Four players over three teams: the fourth comes round to the team of the first.
    for (int i = 0; i < 4; ++i) {
        members.push_back(std::make_unique<MirrorMember>());
        ids.push_back(Join(*members.back()));
        Play(ids.back());
    }
    Board.Step(kStep);
    // The first and the fourth share team 0.
    ASSERT_EQ(Board.Players().at(ids[0]).Card.Team, Board.Players().at(ids[3]).Card.Team);
    ASSERT_NE(Board.Players().at(ids[0]).Card.Team, Board.Players().at(ids[1]).Card.Team);
    // The two small cells lie half a unit to either side of the big one's centre, so both are
    // equally within its reach and only the team decides which is eaten.
    Board.PlaceCell(ids[0], {0.0f, 0.0f}, 500.0f);
    Board.PlaceCell(ids[3], {0.5f, 0.0f}, 30.0f);
    Board.PlaceCell(ids[1], {-0.5f, 0.0f}, 30.0f);
    Board.Step(kStep);
    // The mate keeps its placed 30 as well as its start cell, while the opponent is left with the
    // start cell alone.
    EXPECT_NEAR(MassOf(ids[3]), 30.0f + Rules::kStartMass, 0.5f);
    EXPECT_NEAR(MassOf(ids[1]), Rules::kStartMass, 0.5f);
}

}  // namespace
}  // namespace Mitosa::DevServer
