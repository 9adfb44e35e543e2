// The benchmark's named measurements and how they are run.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Mitosa::Bench {

/// Figures are registered by name, each a function that sets up what it measures, measures it and returns the
/// figure. `Run` prints "name value" for each, in the order registered.
class Measurements {
public:
    using Measure = std::function<double()>;

    void Add(std::string name, Measure measure);
    /// Runs those whose names are given, or all when none is; false when a name is unknown.
    bool Run(std::span<const std::string_view> names) const;

private:
    struct Entry {
        std::string Name;
        Measure Run;
    };
    std::vector<Entry> _entries;
};

/// The median of the samples; 0 for none.
double Median(std::vector<double> samples);

}  // namespace Mitosa::Bench
