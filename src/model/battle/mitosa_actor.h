// One player's set of cells, which the camera follows by its centre and spread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "model/battle/cell_record.h"

namespace Mitosa::Model {

/// The local player's cells (the room's actor), or those of the player being watched. The mass, count and
/// combined radius are cached as of the last `RefreshRadius` that found them changed. Cells that weigh 0 or less
/// count as weightless: they add nothing to the mass and the radius.
class MitosaActor {
public:
    /// Appends; a cell may be added twice.
    void AddCell(std::shared_ptr<CellRecord> cell);
    /// Removes the first occurrence.
    void RemoveCell(const CellRecord& cell);
    /// Removes the first cell of that id.
    void RemoveCell(std::int32_t objectId);
    /// Empties the list; the cached values stay until the next `RefreshRadius`.
    void ClearCells() { _cells.clear(); }

    int CellCount() const { return static_cast<int>(_cells.size()); }
    const std::vector<std::shared_ptr<CellRecord>>& Parts() const { return _cells; }
    float Mass() const { return static_cast<float>(_myMass); }
    float SumRadius() const { return _sumRadius; }
    float MaxRadius() const { return _maxRadius; }

    /// The owner of the first cell; −1 without cells.
    std::int32_t GetId() const;
    /// The cell of that id; the first cell when none has it; null without cells. Not a test of ownership.
    CellRecord* GetCell(std::int32_t cellId) const;
    /// The mass-weighted centre of the shown positions; the plain average when the cells weigh nothing; the
    /// zero vector without cells.
    Vector2 MassCenter() const;
    /// The radius of one circle of the total mass, enlarged by up to a fifth as the count grows from one cell to
    /// ten. Recomputed only when the total mass or the count changed; the largest radius always.
    float RefreshRadius();
    /// The largest distance of a cell from `point` along either axis, at least 0.01.
    float MyMaxDistance(Vector3 point) const;

private:
    std::vector<std::shared_ptr<CellRecord>> _cells;
    std::int64_t _myMass = 0;
    int _myCount = 0;
    float _sumRadius = 0.0f;
    float _maxRadius = 0.01f;
};

}  // namespace Mitosa::Model
