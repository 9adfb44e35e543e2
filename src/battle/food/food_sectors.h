// The grid of 30-unit sectors that the food field files its pellets in.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "battle/food/food_script.h"
#include "engine/base/math.h"
#include "engine/scene/handle.h"

namespace Mitosa::Battle {

/// Pellets by the sector of their position, so that a cell looks only at the pellets near it. A sector's index on
/// an axis is the coordinate divided by the sector size, truncated toward zero, so sector 0 is twice as wide as the
/// others. Coordinates are clamped to the range that positions on the wire can have before they are converted, so
/// the grid is a fixed square and no value (NaN, infinite, a cell of any size) can make a search longer than it.
/// Sectors hold checked handles: a pellet destroyed while filed reads as empty. Main thread only.
class FoodSectors {
public:
    static constexpr float SECTOR_SIZE = 30.0f;
    /// The largest coordinate a position on the wire can carry: a 16-bit number in fiftieths.
    static constexpr float kPositionLimit = 655.36f;
    static constexpr int kMaxIndex = static_cast<int>(kPositionLimit / SECTOR_SIZE);
    static constexpr int kSide = 2 * kMaxIndex + 1;

    using Sector = std::vector<Handle<FoodScript>>;

    /// The sectors from `MinI` to `MaxI` and from `MinJ` to `MaxJ`, all included; empty when a minimum exceeds its
    /// maximum.
    struct Range {
        int MinI = 0, MaxI = -1, MinJ = 0, MaxJ = -1;

        bool Empty() const { return MinI > MaxI || MinJ > MaxJ; }
        std::size_t Count() const {
            return Empty() ? 0 : static_cast<std::size_t>(MaxI - MinI + 1) * static_cast<std::size_t>(MaxJ - MinJ + 1);
        }
        bool operator==(const Range&) const = default;
    };

    /// The sector index of one coordinate; NaN counts as 0.
    static int SectorIndex(float coordinate);
    /// i × 1000 + j: one number per sector, the same for filing and for searching.
    static int GetSectorHash(float x, float y);

    /// The sectors a cell at `center` with radius `radius` searches, cut down to those that have ever held a pellet
    /// since the last `Clear`. A radius that is negative or NaN searches nothing.
    Range Touched(Vector2 center, float radius) const;

    /// Files the pellet under its `Position`.
    void File(FoodScript& food);
    /// Takes the pellet out of the sector of its `Position`; one that is not there is ignored.
    void Unfile(const FoodScript& food);
    /// The sector (i, j); both must lie within ±`kMaxIndex`.
    Sector& At(int i, int j);
    /// Empties every sector.
    void Clear();
    /// Pellets filed, counting any that were destroyed while filed.
    std::size_t Count() const;

private:
    static std::size_t Slot(int i, int j);

    std::array<Sector, static_cast<std::size_t>(kSide) * kSide> _sectors;
    /// The sectors that have held a pellet since the last `Clear`; no search looks beyond them.
    Range _used;
};

}  // namespace Mitosa::Battle
