// Who eats what on the board: food, ejected mass, viruses that burst a big cell, and cells that eat cells.
#include <algorithm>
#include <cmath>

#include "devserver/room.h"

namespace Mitosa::DevServer {

using namespace Rules;

void Room::Eat() {
    // Food and ejected mass come first, so what a cell gains here already counts when it meets
    // viruses and other cells in the same call.
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        EatFood(_cells[i]);
        EatEjected(_cells[i]);
    }
    // A burst adds cells, so this walk goes by index over the cells there were.
    const std::size_t count = _cells.size();
    for (std::size_t i = 0; i < count; ++i) EatViruses(_cells[i]);
    CellsEatCells();
    // `CellsEatCells` only sets an eaten cell's mass to zero. Erasing waits until here, because
    // its indices and references into `_cells` must hold during the walk.
    std::erase_if(_cells, [](const Cell& cell) { return cell.Mass <= 0.0f; });
}

void Room::EatFood(Cell& cell) {
    // Taken once, so pellets eaten in this call do not widen the cell's reach until the next.
    const float radius = Radius(cell.Mass);
    // `remove_if` applies the test exactly once to each pellet, so `RemoveObject` is called once
    // for each one eaten.
    const auto eaten = std::ranges::remove_if(_food, [&](const Food& food) {
        if (Length(food.Position - cell.Position) >= radius) return false;
        RemoveObject(food.Id);
        return true;
    });
    const auto pellets = static_cast<float>(std::distance(eaten.begin(), eaten.end()));
    _food.erase(eaten.begin(), eaten.end());
    if (pellets == 0.0f) return;
    cell.Mass = std::min(kMaxCellMass, cell.Mass + pellets * kFoodMass);
    // One point for each pellet, even when the cell is already at `kMaxCellMass` and gains no
    // mass.
    _earnings[cell.OwnerId].Experience += static_cast<std::int64_t>(pellets);
}

void Room::EatEjected(Cell& cell) {
    // The least mass that can eat ejected mass is 12 * 1.25 = 15.
    if (cell.Mass < kEjectedMass * kEatRatio) return;
    const float radius = Radius(cell.Mass);
    const auto eaten = std::ranges::remove_if(_ejected, [&](const EjectedMass& mass) {
        if (mass.OwnerId == cell.OwnerId && mass.Age < kEjectedGrace) return false;
        // A cell of 100 has radius 5.64 and ejected mass 1.95, so their centres must be closer
        // than 5.64 - 1.95 / 3 = 4.99.
        if (!Covers(cell.Position, radius, mass.Position, Radius(kEjectedMass))) return false;
        RemoveObject(mass.Id);
        return true;
    });
    const auto count = static_cast<float>(std::distance(eaten.begin(), eaten.end()));
    _ejected.erase(eaten.begin(), eaten.end());
    cell.Mass = std::min(kMaxCellMass, cell.Mass + count * kEjectedMass);
}

void Room::EatViruses(Cell& cell) {
    if (cell.Mass <= 0.0f || cell.Mass < kVirusMass * kEatRatio) return;
    if (const Participant* owner = Find(cell.OwnerId); owner && owner->Still) return;
    const float radius = Radius(cell.Mass);
    const auto virus = std::ranges::find_if(_viruses, [&](const Virus& candidate) {
        return Covers(cell.Position, radius, candidate.Position, Radius(kVirusMass));
    });
    if (virus == _viruses.end()) return;
    // The id must be read before the erase, which invalidates `virus`. A cell eats at most one
    // virus in a call.
    RemoveObject(virus->Id);
    _viruses.erase(virus);
    cell.Mass = std::min(kMaxCellMass, cell.Mass + kVirusMass);
    // This has to stay last: `Burst` adds cells, after which the reference `cell` may no longer be
    // valid.
    Burst(cell);
}

void Room::Burst(Cell& cell) {
    // `CellsOf` counts the bursting cell too. An owner with 12 cells has room for 4 more, so a
    // cell of 200 becomes five of 40; at 16 cells there is no burst and the cell keeps its whole
    // mass.
    const int room = kMaxCellsPerPlayer - static_cast<int>(CellsOf(cell.OwnerId).size());
    const int pieces = std::min(kMaxBurstPieces, room);
    if (pieces <= 0) return;
    const float share = cell.Mass / static_cast<float>(pieces + 1);
    cell.Mass = share;
    // The wait depends on the share, not the mass before the burst: a share of 40 waits 8 + 0.4 =
    // 8.4 seconds.
    cell.MergeIn = kMergeSeconds + share * kMergeSecondsPerMass;
    const Vector2 centre = cell.Position;
    const std::int32_t owner = cell.OwnerId;
    const float mergeIn = cell.MergeIn;
    // `cell` may move when the vector grows: nothing of it is used below.
    for (int i = 0; i < pieces; ++i) {
        // Spreads the pieces evenly round the circle, the first along positive x; seven pieces
        // stand about 51 degrees apart.
        const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(pieces);
        const Vector2 direction{std::cos(angle), std::sin(angle)};
        Cell& piece = SpawnCell(owner, centre + direction * Radius(share), share);
        piece.Impulse = direction * kBurstSpeed;
        piece.MergeIn = mergeIn;
    }
}

void Room::CellsEatCells() {
    std::vector<std::size_t> order(_cells.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Biggest first by the masses at the start. The order is not renewed as eaters grow, but each
    // test below uses the current mass.
    std::ranges::sort(order, [&](std::size_t a, std::size_t b) { return _cells[a].Mass > _cells[b].Mass; });
    for (const std::size_t eaterIndex : order) {
        Cell& eater = _cells[eaterIndex];
        if (eater.Mass <= 0.0f) continue;
        for (Cell& prey : _cells) {
            // Equal masses pass here, which lets two equal cells of one owner merge; against
            // another player the eat ratio still applies.
            if (&prey == &eater || prey.Mass <= 0.0f || prey.Mass > eater.Mass) continue;
            const bool own = prey.OwnerId == eater.OwnerId;
            // Both timers must have run out before an owner's cells merge. Merging needs no eat
            // ratio and earns nothing.
            if (own && (eater.MergeIn > 0.0f || prey.MergeIn > 0.0f)) continue;
            if (!own && (SameTeam(prey.OwnerId, eater.OwnerId) || eater.Mass < prey.Mass * kEatRatio)) continue;
            if (!Covers(eater.Position, Radius(eater.Mass), prey.Position, Radius(prey.Mass))) continue;
            eater.Mass = std::min(kMaxCellMass, eater.Mass + prey.Mass);
            if (!own) {
                Earnings& earned = _earnings[eater.OwnerId];
                // Prey of 50 gives 2 coins, as the fraction is cut off, and prey of 10 still gives
                // 1.
                earned.Coins += std::max(1, static_cast<int>(prey.Mass / kMassPerCoin));
                earned.Experience += WholeMass(prey.Mass);
                // When several cells of one player eat, the last one to do so stays recorded.
                earned.CellId = eater.Id;
            }
            // Cleared only after the gain and the earnings have read it. Zero also keeps this cell
            // from being eaten again or eating later in the walk.
            prey.Mass = 0.0f;
            RemoveObject(prey.Id);
        }
    }
}

void Room::EndPlayOfTheEaten() {
    for (auto& [id, player] : _players) {
        // The `Playing` test keeps players who are already out of play from being sent through
        // `LeavePlay` again.
        if (player.Playing && CellsOf(id).empty()) LeavePlay(player);
    }
}

}  // namespace Mitosa::DevServer
