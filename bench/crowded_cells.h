// The cost of a crowded board's cell views in one frame.
#pragma once

#include "measurements.h"

namespace Mitosa::Bench {

/// "crowded_cells_us": the median microseconds of a frame with 300 soft player cells, 100 viruses and 700 pieces of
/// mass in view, ticked as the board ticks them, with the physics step and the draw list.
void AddCrowdedCells(Measurements& measurements);

}  // namespace Mitosa::Bench
