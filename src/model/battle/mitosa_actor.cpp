/*
 * Keeps a player's cells in the order they were added and derives the centre, radius and extent
 * the camera needs. The first cell stands in for the whole set when an owner id is asked for or a
 * lookup finds nothing. Centre and distance use the positions the views show, while the radius
 * comes from the masses.
 */
#include "model/battle/mitosa_actor.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Mitosa::Model {
namespace {

// Lower bound of the largest radius and of the largest distance, so neither is ever 0.
constexpr float kMinimalRadius = 0.01f;
constexpr float kPiAsFloat = 3.1415927f;
/// The combined radius grows by this share at most ...
constexpr float kSpreadGrowth = 0.2f;
/// ... reached at this many cells.
constexpr float kSpreadFullAtCells = 10.0f;

std::int32_t WeightOf(const CellRecord& cell) {
    return std::max(cell.Mass().Value(), 0);
}

}  // namespace

void MitosaActor::AddCell(std::shared_ptr<CellRecord> cell) {
    // Nulls are dropped here, which lets the other methods dereference entries untested.
    if (cell) _cells.push_back(std::move(cell));
}

void MitosaActor::RemoveCell(const CellRecord& cell) {
    // Matches by address, so a different record with the same id stays.
    const auto found = std::ranges::find_if(_cells, [&](const auto& entry) { return entry.get() == &cell; });
    if (found != _cells.end()) _cells.erase(found);
}

void MitosaActor::RemoveCell(std::int32_t objectId) {
    const auto found = std::ranges::find_if(_cells, [&](const auto& entry) { return entry->ObjectId() == objectId; });
    if (found != _cells.end()) _cells.erase(found);
}

std::int32_t MitosaActor::GetId() const {
    return _cells.empty() ? -1 : _cells.front()->OwnerId().Value();
}

CellRecord* MitosaActor::GetCell(std::int32_t cellId) const {
    if (_cells.empty()) return nullptr;
    for (const auto& cell : _cells) {
        if (cell->ObjectId() == cellId) return cell.get();
    }
    return _cells.front().get();
}

Vector2 MitosaActor::MassCenter() const {
    if (_cells.empty()) return {0.0f, 0.0f};
    if (_cells.size() == 1) {
        const Vector3 shown = _cells.front()->ViewPosition();
        return {shown.x, shown.y};
    }
    Vector2 weighted{0.0f, 0.0f};
    Vector2 plain{0.0f, 0.0f};
    float massSum = 0.0f;
    for (const auto& cell : _cells) {
        const Vector2 shown{cell->ViewPosition().x, cell->ViewPosition().y};
        const auto weight = static_cast<float>(WeightOf(*cell));
        weighted += shown * weight;
        plain += shown;
        massSum += weight;
    }
    // Masses 30 at x = 0 and 10 at x = 8 give 80 / 40 = 2, where the plain average would be 4.
    return massSum > 0.0f ? weighted / massSum : plain / static_cast<float>(_cells.size());
}

float MitosaActor::RefreshRadius() {
    _maxRadius = kMinimalRadius;
    // Summed in 64 bits, since a few large 32-bit masses could overflow a 32-bit total.
    std::int64_t massSum = 0;
    for (const auto& cell : _cells) {
        _maxRadius = std::max(_maxRadius, cell->Radius().Value());
        massSum += WeightOf(*cell);
    }
    const int count = CellCount();
    // The combined radius depends on total and count alone, so mass moving between cells leaves
    // the cached value right.
    if (massSum == _myMass && count == _myCount) return _sumRadius;
    _myMass = massSum;
    _myCount = count;
    // One cell gives 1, four give 1 + 0.2 * 3 / 9, about 1.07, and ten or more give 1.2. Zero
    // cells are set apart because count - 1 would be negative.
    const float spread =
        count == 0 ? 1.0f
                   : 1.0f + kSpreadGrowth * std::min(static_cast<float>(count - 1) / (kSpreadFullAtCells - 1.0f), 1.0f);
    _sumRadius = std::sqrt(static_cast<float>(massSum) / kPiAsFloat) * spread;
    return _sumRadius;
}

float MitosaActor::MyMaxDistance(Vector3 point) const {
    float distance = kMinimalRadius;
    for (const auto& cell : _cells) {
        const Vector3 shown = cell->ViewPosition();
        distance = std::max({distance, std::abs(point.x - shown.x), std::abs(point.y - shown.y)});
    }
    return distance;
}

}  // namespace Mitosa::Model
