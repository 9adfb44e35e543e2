// The frame rate of each of the last 50 seconds as a text and a line graph.
#pragma once

#include <array>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace Mitosa {
class Label;
}

namespace Mitosa::Tools {

class UILineGraph;

/// Counts frames over each second of unscaled time (what is left over of a second is dropped) and logs the count:
/// the label shows "FPS: <n>" and the graph the last `kLogSize` counts, scaled so that the target frame rate sits
/// at `kMaxFpsLinePos` of the height, or the highest count does when that is higher. It uses the first label and
/// line graph below it. Each graph keeps a log of its own.
class FpsGraph : public Component {
public:
    static constexpr int kLogSize = 50;
    static constexpr double kInterval = 1.0;
    static constexpr float kMaxFpsLinePos = 0.75f;
    /// Assumed when the application leaves its frame rate to the platform.
    static constexpr int kDefaultTargetFrameRate = 60;

    const std::array<int, kLogSize>& Log() const { return _log; }
    /// Logs a rate as the end of a second does.
    void LogRate(int rate);

    REFLECT_CLASS(FpsGraph, (Component), (), (), ())

protected:
    void Start() override;
    void Update() override;

private:
    Handle<Label> _label;
    Handle<UILineGraph> _graph;
    std::array<int, kLogSize> _log{};
    float _scaleCap = 0;
    double _timeLeft = kInterval;
    int _frames = 0;
};

}  // namespace Mitosa::Tools
