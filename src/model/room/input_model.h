// Battle input: where the player steers and which actions they take.
#pragma once

#include <cstdint>

#include "engine/base/enum.h"
#include "engine/base/math.h"
#include "foundation/rx/reactive_command.h"
#include "foundation/rx/reactive_property.h"

namespace Mitosa::Model {

/// Written by the battle controls (and the action mode by the controls screen); read by the board.
class InputModel {
public:
    /// What the one action button of the one-button layout does.
    enum class MultiActionModeEnum : std::int32_t { Split = 0, Shoot = 1 };
    REFLECT_NESTED_ENUM(MultiActionModeEnum, Split, Shoot)

    Rx::ReactiveProperty<Vector2> MoveAxis{Vector2(0.0f, 0.0f)};
    /// In world space.
    Rx::ReactiveProperty<Vector2> MoveWorldPoint{Vector2(0.0f, 0.0f)};
    /// Toward a world point.
    Rx::ReactiveCommand<Vector2> SplitAction;
    Rx::ReactiveCommand<Vector2> FeedAction;
    Rx::ReactiveProperty<MultiActionModeEnum> MultiActionMode{MultiActionModeEnum::Split};
};

}  // namespace Mitosa::Model
