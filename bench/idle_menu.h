// What a frame of the main menu costs while nobody touches it.
#pragma once

#include "measurements.h"

namespace Mitosa::Bench {

/// The client, with no window, on a virtual clock at 60 frames a second, in the menu with its real screens open,
/// logged in to a room whose board is empty. `menu_frame_us` is the median frame, in microseconds, once the
/// screens have played their opening.
void AddIdleMenu(Measurements& measurements);

}  // namespace Mitosa::Bench
