// Sizes written on an object by hand for the layout to read.
#pragma once

#include "engine/canvas/layout_interfaces.h"
#include "engine/scene/component.h"

namespace Mitosa {

/// Overrides what the other elements on its object ask for, by its higher priority. A negative size says
/// nothing. After changing a field call `SetDirty`.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool Ignore = false;
    float MinWidth = -1, MinHeight = -1;
    float PreferredWidth = -1, PreferredHeight = -1;
    float FlexibleWidth = -1, FlexibleHeight = -1;
    int Priority = 1;

    void SetDirty();

    float MinSize(int axis) const override { return axis == 0 ? MinWidth : MinHeight; }
    float PreferredSize(int axis) const override { return axis == 0 ? PreferredWidth : PreferredHeight; }
    float FlexibleSize(int axis) const override { return axis == 0 ? FlexibleWidth : FlexibleHeight; }
    int LayoutPriority() const override { return Priority; }
    bool IgnoreLayout() const override { return Ignore; }

    REFLECT_CLASS(LayoutElement, (Component),
                  (Ignore, MinWidth, MinHeight, PreferredWidth, PreferredHeight, FlexibleWidth, FlexibleHeight,
                   Priority),
                  (), ())

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
};

}  // namespace Mitosa
