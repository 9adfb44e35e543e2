/*
 * Keeps measurements in the order they were added, runs the chosen ones one after another and
 * prints each figure as soon as it is known.
 */
#include "measurements.h"

#include <fmt/format.h>

#include <algorithm>

namespace Mitosa::Bench {

void Measurements::Add(std::string name, Measure measure) {
    _entries.push_back({std::move(name), std::move(measure)});
}

// Every name is checked before anything runs, so a misspelt one costs no measuring time.
bool Measurements::Run(std::span<const std::string_view> names) const {
    for (const std::string_view name : names) {
        const bool known =
            std::any_of(_entries.begin(), _entries.end(), [&](const Entry& entry) { return entry.Name == name; });
        if (!known) {
            fmt::print(stderr, "no measurement named {}\n", name);
            return false;
        }
    }
    for (const Entry& entry : _entries) {
        if (!names.empty() && std::find(names.begin(), names.end(), entry.Name) == names.end()) continue;
        const double value = entry.Run();
        fmt::print("{} {:.1f}\n", entry.Name, value);
        std::fflush(stdout);
    }
    return true;
}

// Taken by value because nth_element reorders it. An even count gives the upper middle sample: 4,
// 1, 3, 2 gives 3.
double Median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

}  // namespace Mitosa::Bench
