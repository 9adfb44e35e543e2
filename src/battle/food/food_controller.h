// The food field's facade: a marker that the battle group's branch can find it by.
#pragma once

#include "engine/base/reflection.h"

namespace Mitosa::Battle {

/// Offered by the food field under the battle group; it has no operations of its own.
class IFoodController {
public:
    virtual ~IFoodController() = default;

    REFLECT_INTERFACE(IFoodController)
};

}  // namespace Mitosa::Battle
