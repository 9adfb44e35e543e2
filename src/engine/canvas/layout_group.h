// Rows and columns: children placed one after another along an axis.
#pragma once

#include <vector>

#include "engine/base/enum.h"
#include "engine/canvas/layout_interfaces.h"
#include "engine/scene/component.h"

namespace Mitosa {

class RectTransform;

/// Space kept free inside a group's rectangle.
struct RectPadding {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;

    float Along(int axis) const { return axis == 0 ? Left + Right : Top + Bottom; }
    /// The padding where placing starts: the left, or the top, since columns fill downwards.
    float Start(int axis) const { return axis == 0 ? Left : Top; }
    bool operator==(const RectPadding&) const = default;

    REFLECT_CLASS(RectPadding, (), (Left, Right, Top, Bottom), (), ())
};

/// Where children sit in the space they do not fill.
enum class ChildAlignment : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
REFLECT_ENUM(ChildAlignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
             LowerCenter, LowerRight)

/// What every group shares: it places its active children that do not ignore layout (gathered by
/// `CollectChildren`), and asks for a new layout when it is switched on or off, when its children change and when
/// its rectangle is resized. After changing a field call `SetDirty`.
class LayoutGroupBase : public Component, public ILayoutElement, public ILayoutGroup {
public:
    void SetDirty();

    REFLECT_CLASS(LayoutGroupBase, (Component), (), (), ())

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnChildrenChanged() override { SetDirty(); }
    void OnRectSizeChanged() override { SetDirty(); }

    void CollectChildren();
    const std::vector<RectTransform*>& Children() const { return _children; }

private:
    std::vector<RectTransform*> _children;
};

/// Places its active children in a row (`Vertical` false, left to right) or a column (top to bottom), `Spacing`
/// apart inside `Padding`. With `ChildControlWidth` / `Height` it sizes them between their minimum and preferred
/// sizes and shares what is left by their flexible sizes; otherwise it keeps their sizes and only places them.
/// `ChildForceExpand…` counts every child as flexible. It is itself a layout element: its sizes are what its
/// children need.
class LayoutGroup : public LayoutGroupBase {
public:
    bool Vertical = false;
    RectPadding Padding;
    float Spacing = 0;
    ChildAlignment Alignment = ChildAlignment::UpperLeft;
    bool ChildControlWidth = true;
    bool ChildControlHeight = true;
    bool ChildForceExpandWidth = true;
    bool ChildForceExpandHeight = true;

    void CalculateLayoutInput(int axis) override;
    float MinSize(int axis) const override { return _totals[axis].Min; }
    float PreferredSize(int axis) const override { return _totals[axis].Preferred; }
    float FlexibleSize(int axis) const override { return _totals[axis].Flexible; }
    void SetLayout(int axis) override;

    REFLECT_CLASS(LayoutGroup, (LayoutGroupBase),
                  (Vertical, Padding, Spacing, Alignment, ChildControlWidth, ChildControlHeight, ChildForceExpandWidth,
                   ChildForceExpandHeight),
                  (), ())

private:
    struct Totals {
        float Min = 0, Preferred = 0, Flexible = 0;
    };
    struct ChildSizes {
        float Min, Preferred, Flexible;
    };

    ChildSizes SizesOf(const RectTransform& child, int axis) const;
    float AlignmentOn(int axis) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;

    Totals _totals[2];
};

/// A row.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() { Vertical = false; }
    REFLECT_CLASS(HorizontalLayoutGroup, (LayoutGroup), (), (), ())
};

/// A column.
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() { Vertical = true; }
    REFLECT_CLASS(VerticalLayoutGroup, (LayoutGroup), (), (), ())
};

}  // namespace Mitosa
