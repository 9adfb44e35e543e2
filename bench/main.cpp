// Runs the benchmark's measurements without a window, on a virtual clock: `mitosa-bench [name...]`.
#include <string_view>
#include <vector>

#include "crowded_board.h"
#include "crowded_cells.h"
#include "idle_menu.h"
#include "list_scroll.h"
#include "measurements.h"

int main(int argc, char** argv) {
    Mitosa::Bench::Measurements measurements;
    Mitosa::Bench::AddListScrolling(measurements);
    Mitosa::Bench::AddCrowdedBoard(measurements);
    Mitosa::Bench::AddCrowdedCells(measurements);
    Mitosa::Bench::AddIdleMenu(measurements);
    const std::vector<std::string_view> names(argv + 1, argv + argc);
    return measurements.Run(names) ? 0 : 1;
}
