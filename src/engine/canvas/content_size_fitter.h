// Sizes an object to what its content asks for.
#pragma once

#include "engine/base/enum.h"
#include "engine/canvas/layout_interfaces.h"
#include "engine/scene/component.h"

namespace Mitosa {

enum class FitMode : std::uint8_t { Unconstrained, MinSize, PreferredSize };
REFLECT_ENUM(FitMode, Unconstrained, MinSize, PreferredSize)

/// Sets its own rectangle's size, along each axis it fits, to the minimum or preferred size that the layout
/// elements on its object ask for: a label grows to its wrapped text, a group to its children. After changing a
/// field call `SetDirty`.
class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

    void SetDirty();
    void SetLayout(int axis) override;

    REFLECT_CLASS(ContentSizeFitter, (Component), (HorizontalFit, VerticalFit), (), ())

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectSizeChanged() override { SetDirty(); }
};

}  // namespace Mitosa
