// The board's facade: a marker that the battle group's branch can find it by.
#pragma once

#include "engine/base/reflection.h"

namespace Mitosa::Battle {

/// Offered by the board under the battle group; it has no operations of its own.
class IBattle {
public:
    virtual ~IBattle() = default;

    REFLECT_INTERFACE(IBattle)
};

}  // namespace Mitosa::Battle
