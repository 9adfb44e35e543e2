/*
 * Keeps one board and tells the members of the room what happens on it. Changes are made to the
 * object lists at once, while the news of them gathers in `_spawned`, `_removed` and `_leftPlay`
 * until `Flush` sends and empties all three. Positions and masses of living cells go out
 * separately, through `SendMotion` at the end of each `Step`. A newcomer gets a snapshot instead,
 * so pending news is flushed before it joins. Cells lie in a plain vector: a pointer or reference
 * to one holds only until the next spawn or erase, and a mass of 0 marks a cell as gone.
 */
#include "devserver/room.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/log.h"

namespace Mitosa::DevServer {

using namespace Rules;

Room::Room(RoomSettings settings, std::uint32_t seed, std::function<std::int32_t()> nextPlayerId)
    : _settings(settings), _random(seed), _nextPlayerId(std::move(nextPlayerId)) {
    for (int i = 0; i < _settings.FoodCount; ++i) SpawnFood();
    for (int i = 0; i < _settings.VirusCount; ++i) SpawnVirus(RandomPoint(Radius(kVirusMass) * 2.0f));
    for (int i = 0; i < _settings.Bots; ++i) AddBot();
    if (_settings.GiantMass > 0.0f) AddGiant();
    // No member is here yet, and whoever joins gets the board from `Snapshot`, so the news of this
    // first filling is dropped unsent.
    _spawned.clear();
}

int Room::Online() const {
    return static_cast<int>(
        std::ranges::count_if(_players, [](const auto& entry) { return entry.second.Member || entry.second.Playing; }));
}

// `margin` must not exceed half the board, as the distribution needs its lower bound first. A
// board of size 1000 with a margin of 50 gives coordinates from -450 to 450.
Vector2 Room::RandomPoint(float margin) {
    std::uniform_real_distribution<float> coordinate(-Half() + margin, Half() - margin);
    const float x = coordinate(_random);
    return {x, coordinate(_random)};
}

Vector2 Room::Clamped(Vector2 position, float radius) const {
    // `std::clamp` needs its bounds in order, so the limit stops at 0. On a board with a half size
    // of 500, a radius of 600 would give -100; with the limit at 0 such a cell is held at the
    // centre.
    const float limit = std::max(0.0f, Half() - radius);
    return {std::clamp(position.x, -limit, limit), std::clamp(position.y, -limit, limit)};
}

Participant* Room::Find(std::int32_t playerId) {
    const auto found = _players.find(playerId);
    return found == _players.end() ? nullptr : &found->second;
}

// The pointers lead into `_cells`, so use them up before anything spawns or erases a cell. Cells
// already marked with mass 0 are left out.
std::vector<Cell*> Room::CellsOf(std::int32_t playerId) {
    std::vector<Cell*> cells;
    for (Cell& cell : _cells) {
        if (cell.OwnerId == playerId && cell.Mass > 0.0f) cells.push_back(&cell);
    }
    return cells;
}

bool Room::SameTeam(std::int32_t a, std::int32_t b) const {
    // Without teams nobody shares one, whatever the cards hold. An id that is not in the room
    // gives false as well.
    if (_settings.Teams == 0) return false;
    const auto first = _players.find(a);
    const auto second = _players.find(b);
    return first != _players.end() && second != _players.end() && first->second.Card.Team == second->second.Card.Team;
}

// Draws up to 64 random points and stops at the first with more than `kClearance` around it. On a
// crowded board no point may reach that, and the roomiest one drawn is used.
Vector2 Room::StartPoint(float radius) {
    constexpr int kTries = 64;
    // Out of the sight of every bot that could eat it: a newcomer who starts where a hunter sees it is chased
    // at once, and gone before the player has found the controls.
    constexpr float kClearance = kBotSight;
    // How far a point is from the edge of the nearest cell that could eat a newcomer of `radius` there.
    const auto room = [&](Vector2 point) {
        // When no cell is big enough to be a threat this maximum is returned as it is, so the very
        // first point is taken.
        float nearest = std::numeric_limits<float>::max();
        for (const Cell& cell : _cells) {
            const float other = Radius(cell.Mass);
            if (other * other < radius * radius * kEatRatio) continue;
            nearest = std::min(nearest, Length(point - cell.Position) - other - radius);
        }
        return nearest;
    };
    Vector2 best = RandomPoint(radius);
    float bestRoom = room(best);
    for (int i = 1; i < kTries && bestRoom <= kClearance; ++i) {
        const Vector2 point = RandomPoint(radius);
        if (const float around = room(point); around > bestRoom) {
            best = point;
            bestRoom = around;
        }
    }
    return best;
}

void Room::EnterPlay(Participant& player) {
    player.Playing = true;
    // The giant is tested first because it has no member and would otherwise get a bot's mass. For
    // a member the factor scales the room's start mass: 20 with a factor of 1.5 enters at 30.
    const float mass = player.Still    ? _settings.GiantMass
                       : player.Member ? _settings.PlayerStartMass * player.StartMassFactor
                                       : kStartMass;
    const Vector2 start = player.Still ? Vector2(0.0f, 0.0f) : StartPoint(Radius(mass));
    const Cell& cell = SpawnCell(player.Card.Id, start, mass);
    // Aiming at its own position keeps the cell at rest until it is steered, instead of heading
    // for a target left from an earlier life.
    player.Target = cell.Position;
    // This goes out at once while the cell's spawn waits for `Flush`, so clients know the player
    // before they see its cell.
    Broadcast(ServerPackets::PlayerConnected(player.Card));
}

void Room::LeavePlay(Participant& player) {
    if (!player.Playing) return;
    player.Playing = false;
    // Cells are only marked here and erased together afterwards; erasing inside the loop would
    // shift the vector under the remaining pointers.
    for (Cell* cell : CellsOf(player.Card.Id)) {
        cell->Mass = 0.0f;
        RemoveObject(cell->Id);
    }
    std::erase_if(_cells, [](const Cell& cell) { return cell.Mass <= 0.0f; });
    _leftPlay.push_back(player.Card.Id);
    // Only bots come back by themselves, when `Step` has run this down. A member stays and watches
    // until it asks to play.
    if (!player.Member) player.RespawnIn = kBotRespawnSeconds;
}

Cell& Room::SpawnCell(std::int32_t ownerId, Vector2 position, float mass) {
    Cell cell;
    cell.Id = NextObjectId();
    cell.OwnerId = ownerId;
    cell.Mass = mass;
    cell.Position = Clamped(position, Radius(mass));
    // The spawn entry already carries this mass, so `SendMotion` need not repeat it until it
    // changes.
    cell.SentMass = WholeMass(mass);
    _cells.push_back(cell);
    _spawned.push_back(Spawn(_cells.back()));
    return _cells.back();
}

void Room::SpawnFood() {
    const Food food{NextObjectId(), RandomPoint(1.0f)};
    _food.push_back(food);
    _spawned.push_back(Spawn(food));
}

void Room::SpawnVirus(Vector2 position) {
    const Virus virus{NextObjectId(), Clamped(position, Radius(kVirusMass))};
    _viruses.push_back(virus);
    _spawned.push_back(Spawn(virus));
}

// A spawn and a removal that fall between two flushes cancel out. Without the early return,
// clients would be told to remove an id they never received.
void Room::RemoveObject(std::int32_t id) {
    const auto spawned = std::ranges::find(_spawned, id, &SpawnEntry::ObjectId);
    if (spawned != _spawned.end()) {
        // Nobody has seen it yet.
        _spawned.erase(spawned);
        return;
    }
    _removed.push_back(id);
}

std::int32_t Room::PlaceCell(std::int32_t ownerId, Vector2 position, float mass) {
    return SpawnCell(ownerId, position, mass).Id;
}

std::int32_t Room::PlaceVirus(Vector2 position) {
    SpawnVirus(position);
    return _viruses.back().Id;
}

void Room::Join(std::int32_t playerId, IRoomMember& member) {
    // What is pending goes to those already here, so that the newcomer's picture does not show it twice.
    Flush();
    Participant& player = _players[playerId];
    player.Card.Id = playerId;
    player.Member = &member;
    if (_settings.Teams > 0) {
        // Counts everyone else, bots included, and takes the first of the smallest teams: sizes 3,
        // 2, 2 give team 1. The newcomer is skipped since its card has no chosen team yet, and the
        // remainder keeps the index inside the list.
        std::vector<int> sizes(static_cast<std::size_t>(_settings.Teams), 0);
        for (const auto& [id, other] : _players) {
            if (id != playerId) ++sizes[other.Card.Team % sizes.size()];
        }
        player.Card.Team = static_cast<std::uint8_t>(std::ranges::min_element(sizes) - sizes.begin());
    }
    member.Send(ServerPackets::RoomJoined(_settings.Id, _settings.Type, static_cast<std::int32_t>(_settings.Size)));
    // The cards go before the snapshot, so that each cell of a playing participant arrives after
    // the player it belongs to.
    for (const auto& [id, other] : _players) {
        if (other.Playing) member.Send(ServerPackets::PlayerConnected(other.Card));
    }
    for (Frame& frame : ServerPackets::SpawnObjects(Snapshot())) member.Send(std::move(frame));
    member.Send(ServerPackets::SendMessage(fmt::format("Welcome to room {} of the local server", _settings.Id)));
    member.Send(ServerPackets::RoomJoinEnd());
}

void Room::Leave(std::int32_t playerId) {
    Participant* player = Find(playerId);
    if (!player) return;
    // `LeavePlay` has to come first, while the participant exists. The flush waits until the entry
    // is erased, so the others learn of the departure and nothing more is sent to the one who
    // left. Coins and experience not yet paid out are dropped.
    LeavePlay(*player);
    _players.erase(playerId);
    _earnings.erase(playerId);
    Flush();
}

void Room::Play(std::int32_t playerId, const PlayRequest& request, std::int16_t level, float startMassFactor) {
    Participant* player = Find(playerId);
    // Bots, unknown ids and players already in play are ignored, so a repeated request cannot add
    // a second starting cell.
    if (!player || !player->Member || player->Playing) return;
    player->Card.Name = request.Name;
    player->Card.Skin = request.Skin;
    player->Card.Material = request.Material;
    player->Card.Color = request.Color;
    player->Card.Color.A = 255;
    player->Card.Level = level;
    // With speed 0 the new cell stands still until the first `Steer`.
    player->Speed = 0.0f;
    player->StartMassFactor = startMassFactor;
    // Those already here learn of the player before its cell, so that the cell carries its name.
    Flush();
    EnterPlay(*player);
}

void Room::Steer(std::int32_t playerId, Vector2 target, float speed) {
    Participant* player = Find(playerId);
    if (!player || !player->Playing) return;
    player->Target = target;
    player->Speed = std::clamp(speed, 0.0f, 1.0f);
}

void Room::Split(std::int32_t playerId, Vector2 point) {
    std::vector<Cell*> cells = CellsOf(playerId);
    // Counts the new parts too, so the limit holds across the whole walk: a player one cell below
    // it gets one more, from the first cell heavy enough, and the rest stay whole.
    int count = static_cast<int>(cells.size());
    std::vector<Cell> added;
    for (Cell* cell : cells) {
        if (count >= kMaxCellsPerPlayer || cell->Mass < kMinSplitMass) continue;
        const float half = cell->Mass * 0.5f;
        const Vector2 direction = Direction(cell->Position, point);
        cell->Mass = half;
        cell->MergeIn = kMergeSeconds + half * kMergeSecondsPerMass;
        // Copied after the halving, so both halves agree in mass and merge time: 100 becomes 50
        // and 50. `SpawnCell` gives the part its own id. The old cell keeps its `SentMass`, which
        // lets `SendMotion` notice the loss.
        Cell part = *cell;
        part.Position = cell->Position + direction * Radius(half);
        part.Impulse = direction * kSplitSpeed;
        added.push_back(part);
        ++count;
    }
    // Spawning invalidates the pointers above, so the parts are added once the walk is over.
    for (const Cell& part : added) {
        Cell& cell = SpawnCell(part.OwnerId, part.Position, part.Mass);
        cell.Impulse = part.Impulse;
        cell.MergeIn = part.MergeIn;
    }
}

void Room::Feed(std::int32_t playerId, Vector2 point, std::int16_t massSkin) {
    const Participant* player = Find(playerId);
    if (!player) return;
    for (Cell* cell : CellsOf(playerId)) {
        if (cell->Mass < kMinFeedMass) continue;
        cell->Mass -= kFeedCost;
        const Vector2 direction = Direction(cell->Position, point);
        EjectedMass mass;
        mass.Id = NextObjectId();
        mass.OwnerId = playerId;
        // The radius is taken after the cost is paid, and adding the pellet's own radius puts it
        // just outside the rim of the cell, unless the wall pushes it back.
        mass.Position =
            Clamped(cell->Position + direction * (Radius(cell->Mass) + Radius(kEjectedMass)), Radius(kEjectedMass));
        mass.Inertia = direction * kEjectSpeed;
        mass.Color = player->Card.Color;
        mass.Skin = static_cast<std::uint8_t>(std::clamp<int>(massSkin, 0, 255));
        _ejected.push_back(mass);
        _spawned.push_back(Spawn(mass));
    }
}

void Room::Spectate(std::int32_t playerId) {
    if (Participant* player = Find(playerId)) LeavePlay(*player);
}

// `dt` must be above 0, as `Move` divides by it. Bots decide before anything moves, so their
// choices count in this same step. `Flush` precedes `SendMotion` so that clients know the new
// cells before a move names them and have dropped the removed ones.
void Room::Step(float dt) {
    for (auto& [id, player] : _players) {
        if (player.Member) continue;
        if (player.Playing) {
            if (!player.Still) Think(player, dt);
        } else if ((player.RespawnIn -= dt) <= 0.0f) {
            EnterPlay(player);
        }
    }
    Move(dt);
    Separate();
    Glide(dt);
    Eat();
    Decay(dt);
    EndPlayOfTheEaten();
    Replenish();
    PayOut();
    Flush();
    SendMotion();
}

void Room::Move(float dt) {
    // An exponential makes the fading depend on elapsed time, not on the number of steps: two
    // steps of 0.05 s leave as much impulse as one of 0.1 s.
    const float impulseKept = std::exp(-kImpulseDecay * dt);
    for (Cell& cell : _cells) {
        const Participant* owner = Find(cell.OwnerId);
        Vector2 velocity{0.0f, 0.0f};
        if (owner && owner->Playing) {
            const Vector2 toTarget = owner->Target - cell.Position;
            const float distance = Length(toTarget);
            // Skips a target that is practically reached, where the division below would have a
            // length near 0.
            if (distance > 1e-3f) {
                // Slows down on arrival rather than jittering around the target.
                const float arrival = std::min(1.0f, distance / std::max(1.0f, Radius(cell.Mass)));
                // With a radius of 20 and the target 5 away, `arrival` is 0.25 and the cell moves
                // at a quarter of its pace.
                velocity = toTarget / distance * Speed(cell.Mass) * _settings.SpeedFactor * owner->Speed * arrival;
            }
        }
        velocity += cell.Impulse;
        cell.Impulse *= impulseKept;
        const Vector2 before = cell.Position;
        cell.Position = Clamped(cell.Position + velocity * dt, Radius(cell.Mass));
        // Derived from the clamped position, so a cell held by the wall reports no speed into it,
        // and clients do not carry it over the edge.
        cell.Velocity = (cell.Position - before) / dt;
        cell.MergeIn = std::max(0.0f, cell.MergeIn - dt);
    }
}

void Room::Separate() {
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        for (std::size_t j = i + 1; j < _cells.size(); ++j) {
            Cell& a = _cells[i];
            Cell& b = _cells[j];
            // Only cells of one owner are pushed apart, and one running timer is enough; the pair
            // may overlap once both have run out.
            if (a.OwnerId != b.OwnerId || (a.MergeIn <= 0.0f && b.MergeIn <= 0.0f)) continue;
            const float overlap = Radius(a.Mass) + Radius(b.Mass) - Length(b.Position - a.Position);
            if (overlap <= 0.0f) continue;
            // Each cell gives way by half the overlap: two radii of 10 at a distance of 16 overlap
            // by 4, so each moves 2.
            const Vector2 push = Direction(a.Position, b.Position) * (overlap * 0.5f);
            a.Position = Clamped(a.Position - push, Radius(a.Mass));
            b.Position = Clamped(b.Position + push, Radius(b.Mass));
        }
    }
}

void Room::Glide(float dt) {
    for (EjectedMass& mass : _ejected) {
        if (mass.Age >= kGlideSeconds) continue;
        // The speed falls evenly to 0 over the glide time; halfway through, half of the inertia is
        // left.
        const float slowing = 1.0f - mass.Age / kGlideSeconds;
        mass.Position = Clamped(mass.Position + mass.Inertia * slowing * dt, Radius(kEjectedMass));
        mass.Age += dt;
    }
}

void Room::Decay(float dt) {
    for (Cell& cell : _cells) {
        if (cell.Mass > kDecayFromMass) cell.Mass -= cell.Mass * kDecayPerSecond * dt;
    }
}

void Room::Replenish() {
    while (static_cast<int>(_food.size()) < _settings.FoodCount) SpawnFood();
    // Only fills up: viruses beyond the set number, such as ones placed by hand, stay on the
    // board.
    while (static_cast<int>(_viruses.size()) < _settings.VirusCount) {
        SpawnVirus(RandomPoint(Radius(kVirusMass) * 2.0f));
    }
}

void Room::PayOut() {
    for (const auto& [id, earned] : _earnings) {
        Participant* player = Find(id);
        if (!player || !player->Member) continue;
        // Called even when no coins were earned, so that experience alone is credited too. The
        // balance it returns goes into the coin message, which is sent only for a gain.
        const std::int32_t balance = player->Member->Earn(earned.Coins, earned.Experience);
        if (earned.Coins > 0) player->Member->Send(ServerPackets::CoinsGained(balance, earned.Coins, earned.CellId));
    }
    // Also drops what bots earned, since they have no account to pay into.
    _earnings.clear();
}

SpawnEntry Room::Spawn(const Cell& cell) const {
    SpawnEntry entry{.Kind = ObjectKind::Blob, .ObjectId = cell.Id, .OwnerId = cell.OwnerId};
    if (const auto owner = _players.find(cell.OwnerId); owner != _players.end()) {
        entry.Color = owner->second.Card.Color;
        entry.SkinId = static_cast<std::uint8_t>(owner->second.Card.Skin);
        entry.MaterialId = static_cast<std::uint8_t>(owner->second.Card.Material);
    }
    entry.Mass = WholeMass(cell.Mass);
    entry.Position = cell.Position;
    return entry;
}

SpawnEntry Room::Spawn(const Food& food) const {
    return {.Kind = ObjectKind::Food, .ObjectId = food.Id, .Mass = WholeMass(kFoodMass), .Position = food.Position};
}

SpawnEntry Room::Spawn(const Virus& virus) const {
    return {.Kind = ObjectKind::Virus, .ObjectId = virus.Id, .Mass = WholeMass(kVirusMass), .Position = virus.Position};
}

SpawnEntry Room::Spawn(const EjectedMass& mass) const {
    // Uses the same slowing as `Glide`, so someone who joins during a glide gets the speed that is
    // left, not the speed at launch.
    const bool gliding = mass.Age < kGlideSeconds;
    return {.Kind = ObjectKind::Mass,
            .ObjectId = mass.Id,
            .OwnerId = mass.OwnerId,
            .Color = mass.Color,
            .SkinId = mass.Skin,
            .Mass = WholeMass(kEjectedMass),
            .Position = mass.Position,
            .Inertia = gliding ? mass.Inertia * (1.0f - mass.Age / kGlideSeconds) : Vector2(0.0f, 0.0f)};
}

std::vector<SpawnEntry> Room::Snapshot() const {
    std::vector<SpawnEntry> entries;
    entries.reserve(_food.size() + _viruses.size() + _ejected.size() + _cells.size());
    for (const Food& food : _food) entries.push_back(Spawn(food));
    for (const Virus& virus : _viruses) entries.push_back(Spawn(virus));
    for (const EjectedMass& mass : _ejected) entries.push_back(Spawn(mass));
    for (const Cell& cell : _cells) entries.push_back(Spawn(cell));
    return entries;
}

void Room::Broadcast(const Frame& frame) {
    for (auto& [id, player] : _players) {
        if (player.Member) player.Member->Send(frame);
    }
}

void Room::Broadcast(const std::vector<Frame>& frames) {
    for (const Frame& frame : frames) Broadcast(frame);
}

void Room::Flush() {
    Broadcast(ServerPackets::SpawnObjects(_spawned));
    Broadcast(ServerPackets::RemoveObjects(_removed));
    // Comes after the removals, so that a client drops a player's cells while it still knows the
    // player.
    for (const std::int32_t id : _leftPlay) Broadcast(ServerPackets::PlayerDisconnected(id));
    _spawned.clear();
    _removed.clear();
    _leftPlay.clear();
}

void Room::SendMotion() {
    std::vector<MoveEntry> moves;
    std::vector<MassEntry> masses;
    moves.reserve(_cells.size());
    for (Cell& cell : _cells) {
        moves.push_back({cell.Id, cell.Position, cell.Velocity});
        const std::int32_t mass = WholeMass(cell.Mass);
        // Compared with the mass last sent, not that of the last step, so a slow decay adds up
        // unseen until the whole number changes and is then sent once.
        if (mass != cell.SentMass) {
            masses.push_back({cell.Id, mass});
            cell.SentMass = mass;
        }
    }
    Broadcast(ServerPackets::MoveObjects(moves));
    Broadcast(ServerPackets::ChangeMass(masses));
}

}  // namespace Mitosa::DevServer
