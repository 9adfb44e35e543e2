// One room of the game server: its board, its players and bots, simulated in fixed steps.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "devserver/client_requests.h"
#include "devserver/room_member.h"
#include "devserver/room_rules.h"
#include "devserver/server_packets.h"

namespace Mitosa::DevServer {

/// A player cell.
struct Cell {
    std::int32_t Id = 0;
    std::int32_t OwnerId = 0;
    Vector2 Position{0.0f, 0.0f};
    float Mass = 0.0f;
    /// What a split or a burst gave it; dies away.
    Vector2 Impulse{0.0f, 0.0f};
    /// The velocity of the last step, as move frames report it.
    Vector2 Velocity{0.0f, 0.0f};
    /// Until this runs out the cell keeps apart from its owner's other cells.
    float MergeIn = 0.0f;
    std::int32_t SentMass = 0;
};

struct Food {
    std::int32_t Id = 0;
    Vector2 Position{0.0f, 0.0f};
};

struct Virus {
    std::int32_t Id = 0;
    Vector2 Position{0.0f, 0.0f};
};

/// Mass fed out of a cell; it glides along its inertia and then lies still.
struct EjectedMass {
    std::int32_t Id = 0;
    std::int32_t OwnerId = 0;
    Vector2 Position{0.0f, 0.0f};
    Vector2 Inertia{0.0f, 0.0f};
    float Age = 0.0f;
    Color32 Color;
    std::uint8_t Skin = 0;
};

/// A player of the room, connected or a bot, in play or watching.
struct Participant {
    PlayerCard Card;
    /// Null for a bot.
    IRoomMember* Member = nullptr;
    bool Playing = false;
    Vector2 Target{0.0f, 0.0f};
    float Speed = 0.0f;
    /// A bot's next decision, and when it comes back after being eaten.
    float ThinkIn = 0.0f;
    float RespawnIn = 0.0f;
    /// The giant: it never moves, never splits and leaves the viruses alone.
    bool Still = false;
    float StartMassFactor = 1.0f;
};

/// Simulates the board and tells every member what changed. Everything runs on one thread: the server's. A member
/// joins with a full picture of the board and then gets, after each step, the spawns, removals, moves and masses
/// of that step.
class Room {
public:
    /// `nextPlayerId` hands out ids that no other player of the server holds; the bots take theirs from it too.
    Room(RoomSettings settings, std::uint32_t seed, std::function<std::int32_t()> nextPlayerId);

    const RoomSettings& Settings() const { return _settings; }
    /// Members and playing bots, as the server list shows it.
    int Online() const;

    /// Sends the room's data: its identity, the players in play, the board, a welcome and the end of the initial
    /// data.
    void Join(std::int32_t playerId, IRoomMember& member);
    void Leave(std::int32_t playerId);
    /// Tells `member`, who is moving to another room, that everyone here and everything on this board is gone
    /// for it, so that it keeps nothing of this room.
    void SendFarewell(IRoomMember& member) const;

    /// Puts a member into play with one cell. Ignored while it plays.
    /// `startMassFactor` scales the mass of the cell the player enters with.
    void Play(std::int32_t playerId, const PlayRequest& request, std::int16_t level, float startMassFactor = 1.0f);
    void Steer(std::int32_t playerId, Vector2 target, float speed);
    void Split(std::int32_t playerId, Vector2 point);
    void Feed(std::int32_t playerId, Vector2 point, std::int16_t massSkin);
    /// Leaves play and goes on watching the board.
    void Spectate(std::int32_t playerId);

    void Step(float dt);

    const std::map<std::int32_t, Participant>& Players() const { return _players; }
    const std::vector<Cell>& Cells() const { return _cells; }
    const std::vector<Food>& FoodPellets() const { return _food; }
    const std::vector<Virus>& Viruses() const { return _viruses; }
    const std::vector<EjectedMass>& Ejected() const { return _ejected; }

    /// Places a cell by hand, for a test that needs a board in a given state.
    std::int32_t PlaceCell(std::int32_t ownerId, Vector2 position, float mass);
    std::int32_t PlaceVirus(Vector2 position);

private:
    std::int32_t NextObjectId() { return _nextObjectId++; }
    Vector2 RandomPoint(float margin);
    float Half() const { return _settings.Size * 0.5f; }
    Vector2 Clamped(Vector2 position, float radius) const;
    Participant* Find(std::int32_t playerId);
    std::vector<Cell*> CellsOf(std::int32_t playerId);
    bool SameTeam(std::int32_t a, std::int32_t b) const;

    void AddBot();
    void AddGiant();
    /// Where a player enters play: a point clear of every cell big enough to eat it, else the clearest of many.
    Vector2 StartPoint(float radius);
    void EnterPlay(Participant& player);
    void LeavePlay(Participant& player);
    Cell& SpawnCell(std::int32_t ownerId, Vector2 position, float mass);
    void SpawnFood();
    void SpawnVirus(Vector2 position);
    void RemoveObject(std::int32_t id);

    void Think(Participant& bot, float dt);
    void Move(float dt);
    void Separate();
    void Glide(float dt);
    void Eat();
    void EatFood(Cell& cell);
    void EatEjected(Cell& cell);
    void EatViruses(Cell& cell);
    void Burst(Cell& cell);
    void CellsEatCells();
    void Decay(float dt);
    void Replenish();
    void EndPlayOfTheEaten();
    void PayOut();

    SpawnEntry Spawn(const Cell& cell) const;
    SpawnEntry Spawn(const Food& food) const;
    SpawnEntry Spawn(const Virus& virus) const;
    SpawnEntry Spawn(const EjectedMass& mass) const;
    std::vector<SpawnEntry> Snapshot() const;
    void Broadcast(const Frame& frame);
    void Broadcast(const std::vector<Frame>& frames);
    /// Sends what this step added, removed and announced.
    void Flush();
    void SendMotion();

    RoomSettings _settings;
    std::mt19937 _random;
    std::function<std::int32_t()> _nextPlayerId;
    std::int32_t _nextObjectId = 1;

    std::map<std::int32_t, Participant> _players;
    std::vector<Cell> _cells;
    std::vector<Food> _food;
    std::vector<Virus> _viruses;
    std::vector<EjectedMass> _ejected;

    std::vector<SpawnEntry> _spawned;
    std::vector<std::int32_t> _removed;
    std::vector<std::int32_t> _leftPlay;
    /// Per player: coins and experience earned this step, and the cell that earned the coins.
    struct Earnings {
        std::int32_t Coins = 0;
        std::int64_t Experience = 0;
        std::int32_t CellId = 0;
    };
    std::map<std::int32_t, Earnings> _earnings;
};

}  // namespace Mitosa::DevServer
