// What a frame of the whole client costs in a crowded room.
#pragma once

#include "measurements.h"

namespace Mitosa::Bench {

/// The client, with no window, on a virtual clock at 60 frames a second, in a room of 40 players with 300 moving
/// cells, 100 viruses, 700 ejected mass and 2,550 pellets on a board of 1,300, its camera fully zoomed out, while
/// move frames arrive through its socket 20 times a second. A frame is one pass of the frame loop, from the
/// packets' drain to the finished draw list.
/// - `crowded_frame_us` and `crowded_frame_p99_us`: the median and the 99th percentile of a frame, in microseconds;
/// - `crowded_allocations`: the heap allocations of the main thread in the median frame;
/// - `crowded_draw_calls`: the most batches that a frame's draw list held.
/// The room is set up and measured once for all four.
/// - `half_frame_us` and `double_frame_us`: the median frame in a room of half the players and objects on half the
///   area, and in the crowded room itself, each set up afresh: twice the objects at the same density. The crowded
///   board cannot itself be doubled, as positions beyond 655 from the centre cannot be sent.
void AddCrowdedBoard(Measurements& measurements);

}  // namespace Mitosa::Bench
