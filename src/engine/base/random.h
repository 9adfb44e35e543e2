// The engine's random numbers: one generator per engine, which a test seeds to replay a run.
#pragma once

#include <cstdint>
#include <random>
#include <ranges>

namespace Mitosa {

/// A seedable source of uniform numbers, reached as `Services::Get<Random>()`. Starts from a seed of the machine's
/// entropy; the same seed gives the same numbers on every machine. Main thread only.
class Random {
public:
    Random();
    explicit Random(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed) { _engine.seed(seed); }

    /// From `min` up to but not including `max`; `min` when the range is empty.
    int Range(int min, int max);
    /// From `min` to `max`, both included; either may be the larger.
    float Range(float min, float max);
    /// From 0 to 1, both included.
    float Value();
    bool Bool();

    /// One element, or null for an empty list.
    template <std::ranges::contiguous_range Items>
    auto Pick(Items&& items) -> decltype(std::ranges::data(items)) {
        const auto count = std::ranges::size(items);
        if (count == 0) return nullptr;
        return std::ranges::data(items) + Range(0, static_cast<int>(count));
    }

private:
    std::mt19937_64 _engine;
};

}  // namespace Mitosa
