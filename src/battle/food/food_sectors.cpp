/*
 * Maps positions to a fixed square of sectors and keeps pellets in them. File and Unfile both
 * derive the sector from Position, so a pellet's Position must not change while it is filed. File
 * also widens the used range that Touched cuts a search down to; Unfile does not narrow it, and
 * Clear resets it.
 */
#include "battle/food/food_sectors.h"

#include <algorithm>
#include <cmath>

namespace Mitosa::Battle {

int FoodSectors::SectorIndex(float coordinate) {
    // Clamping passes NaN through, and converting NaN to int is undefined, so it is caught first.
    // Otherwise 45 gives 1, -45 gives -1, -29 gives 0, and 700 is clamped to 655.36 and gives 21.
    if (std::isnan(coordinate)) return 0;
    const float clamped = std::clamp(coordinate, -kPositionLimit, kPositionLimit);
    return static_cast<int>(clamped / SECTOR_SIZE);
}

int FoodSectors::GetSectorHash(float x, float y) {
    return SectorIndex(x) * 1000 + SectorIndex(y);
}

FoodSectors::Range FoodSectors::Touched(Vector2 center, float radius) const {
    // The negated comparison rejects a NaN radius too.
    if (!(radius >= 0.0f) || std::isnan(center.x) || std::isnan(center.y)) return {};
    Range range{SectorIndex(center.x - radius), SectorIndex(center.x + radius), SectorIndex(center.y - radius),
                SectorIndex(center.y + radius)};
    range.MinI = std::max(range.MinI, _used.MinI);
    range.MaxI = std::min(range.MaxI, _used.MaxI);
    range.MinJ = std::max(range.MinJ, _used.MinJ);
    range.MaxJ = std::min(range.MaxJ, _used.MaxJ);
    return range;
}

std::size_t FoodSectors::Slot(int i, int j) {
    // Shifts indices from -21..21 to 0..42, so (0, 0) becomes 21 × 43 + 21 = 924.
    return static_cast<std::size_t>(i + kMaxIndex) * kSide + static_cast<std::size_t>(j + kMaxIndex);
}

FoodSectors::Sector& FoodSectors::At(int i, int j) {
    return _sectors[Slot(i, j)];
}

void FoodSectors::File(FoodScript& food) {
    const int i = SectorIndex(food.Position.x);
    const int j = SectorIndex(food.Position.y);
    At(i, j).emplace_back(&food);
    if (_used.Empty()) {
        _used = {i, i, j, j};
        return;
    }
    _used.MinI = std::min(_used.MinI, i);
    _used.MaxI = std::max(_used.MaxI, i);
    _used.MinJ = std::min(_used.MinJ, j);
    _used.MaxJ = std::max(_used.MaxJ, j);
}

void FoodSectors::Unfile(const FoodScript& food) {
    Sector& sector = At(SectorIndex(food.Position.x), SectorIndex(food.Position.y));
    const auto found =
        std::ranges::find_if(sector, [&](const Handle<FoodScript>& filed) { return filed.Get() == &food; });
    if (found != sector.end()) sector.erase(found);
}

void FoodSectors::Clear() {
    for (Sector& sector : _sectors) sector.clear();
    _used = {};
}

std::size_t FoodSectors::Count() const {
    std::size_t count = 0;
    for (const Sector& sector : _sectors) count += sector.size();
    return count;
}

}  // namespace Mitosa::Battle
