// Lets a component hear that an animator wrote its fields.
#pragma once

#include "engine/base/reflection.h"

namespace Mitosa {

/// Animators write described fields directly, past any setter. A component that derives state from such fields
/// (a cached mesh, a dirty flag for layout) implements this to be told, once per sample that wrote any of them.
class IAnimationTarget {
public:
    virtual ~IAnimationTarget() = default;
    virtual void OnFieldsAnimated() = 0;

    REFLECT_INTERFACE(IAnimationTarget)
};

}  // namespace Mitosa
