// The board's background, as the field's branch sees it.
#pragma once

#include "engine/base/reflection.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Battle {

/// Offered by the background node to the field's branch.
class IFieldView {
public:
    virtual ~IFieldView() = default;

    /// The background quad's scene object.
    virtual SceneObject* Field() const = 0;

    REFLECT_INTERFACE(IFieldView)
};

}  // namespace Mitosa::Battle
