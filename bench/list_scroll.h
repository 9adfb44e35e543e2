// What a frame costs while a virtualised list of rows of mixed height scrolls.
#pragma once

#include "measurements.h"

namespace Mitosa::Bench {

/// `list_scroll_100_us` and `list_scroll_10000_us`: the median frame, in microseconds, of the whole frame loop
/// (layout and draw list included) while 100 or 10,000 rows scroll by.
void AddListScrolling(Measurements& measurements);

}  // namespace Mitosa::Bench
