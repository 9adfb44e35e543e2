// The rewarded videos, as the rest of the game reaches them.
#pragma once

#include "engine/base/reflection.h"

namespace Mitosa::Model {

/// Registered by the ads node so that screens can find it; its operations are declared with the ads service.
class IAds {
public:
    virtual ~IAds() = default;
    REFLECT_INTERFACE(IAds)
};

}  // namespace Mitosa::Model
