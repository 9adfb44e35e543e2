// The frame time and rate as one coloured line at the bottom of the screen.
#pragma once

#include <array>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace Mitosa {
class Label;
}

namespace Mitosa::Tools {

/// Smooths the unscaled frame time and shows it with the rate it stands for, "16.7 ms (60 fps)": green, yellow
/// below 25 frames a second, red below 15, and a sad face below 5. It writes into `Text`, or into a label over the
/// whole of its rectangle that it makes when it wakes without one; its object belongs under a canvas.
class FPSDisplay : public Component {
public:
    static constexpr double kSmoothing = 0.1;
    static constexpr double kRedBelow = 15;
    static constexpr double kYellowBelow = 25;
    static constexpr double kSadBelow = 5;

    Handle<Label> Text;

    double SmoothedFrameTime() const { return _smoothed; }

    REFLECT_CLASS(FPSDisplay, (Component), (Text), (), ())

protected:
    void Awake() override;
    void Update() override;

private:
    double _smoothed = 0;
    /// The text shown, kept so that an unchanged reading writes nothing.
    std::array<char, 48> _shown{};
};

}  // namespace Mitosa::Tools
