// The names of the toolkit's easing curves.
#pragma once

#include <cstdint>

#include "engine/base/enum.h"

namespace Mitosa::Tools {

// Numbers the easing curves from 0 for CLerp to 33 for EaseInOutElastic. Phase::GetEasing uses
// that number as an index into its table, so a name that is added, moved or removed needs the same
// change in that table and in the reflection list below. A number outside the range is not an
// error there: it selects SmoothStep.
enum class EaseType : std::int32_t {
    CLerp,
    Lerp,
    Berp,
    Punch,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
};
REFLECT_ENUM(EaseType, CLerp, Lerp, Berp, Punch, EaseInQuad, EaseOutQuad, EaseInOutQuad, EaseInCubic, EaseOutCubic,
             EaseInOutCubic, EaseInQuart, EaseOutQuart, EaseInOutQuart, EaseInQuint, EaseOutQuint, EaseInOutQuint,
             EaseInSine, EaseOutSine, EaseInOutSine, EaseInExpo, EaseOutExpo, EaseInOutExpo, EaseInCirc, EaseOutCirc,
             EaseInOutCirc, EaseInBounce, EaseOutBounce, EaseInOutBounce, EaseInBack, EaseOutBack, EaseInOutBack,
             EaseInElastic, EaseOutElastic, EaseInOutElastic)

}  // namespace Mitosa::Tools
