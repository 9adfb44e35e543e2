/*
 * Sets children in a row or column in two steps for each axis: CalculateLayoutInput gathers what
 * they ask for into _totals, then SetLayout shares out the size the rectangle really has. The
 * child list is collected only in the pass across and read by both steps on both axes, so axis 0
 * has to be calculated first. Both steps take a child's sizes from SizesOf, which keeps the totals
 * in line with what is placed.
 */
#include "engine/canvas/layout_group.h"

#include <algorithm>

#include "engine/canvas/layout_rebuilder.h"
#include "engine/canvas/layout_utility.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {

void LayoutGroupBase::SetDirty() {
    if (RectTransform* rect = RectTransform::Of(Owner())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

// The list holds plain pointers that are not refreshed while the group is off, so it is emptied
// rather than kept.
void LayoutGroupBase::OnDisable() {
    _children.clear();
    SetDirty();
}

void LayoutGroupBase::CollectChildren() {
    _children.clear();
    const SceneObject& owner = Owner();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        RectTransform* child = RectTransform::Of(*owner.Child(i));
        if (child && child->IsActiveAndEnabled() && !LayoutUtility::IsIgnored(*child)) _children.push_back(child);
    }
}

LayoutGroup::ChildSizes LayoutGroup::SizesOf(const RectTransform& child, int axis) const {
    const bool controls = axis == 0 ? ChildControlWidth : ChildControlHeight;
    const bool expands = axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;
    ChildSizes sizes{};
    if (controls) {
        sizes = {LayoutUtility::MinSize(child, axis), LayoutUtility::PreferredSize(child, axis),
                 LayoutUtility::FlexibleSize(child, axis)};
    } else {
        // An uncontrolled child gives its own size as both minimum and preferred, so it can
        // neither shrink nor grow.
        const float own = child.SizeDelta()[axis];
        sizes = {own, own, 0.0f};
    }
    // A floor of 1, not an addition: a child asking for 3 still gets three times the share of one
    // asking for nothing. An uncontrolled child gets a larger slot but keeps its size.
    if (expands) sizes.Flexible = std::max(sizes.Flexible, 1.0f);
    return sizes;
}

// Relies on the enum running in rows of three. MiddleRight is 5: 5 % 3 = 2 gives 1.0 across, 5 / 3
// = 1 gives 0.5 down.
float LayoutGroup::AlignmentOn(int axis) const {
    const int value = static_cast<int>(Alignment);
    return axis == 0 ? float(value % 3) * 0.5f : float(value / 3) * 0.5f;
}

// With a size of 200, padding of 10 on both sides and 80 required, 100 is left, so centred content
// starts at 10 + 50 = 60. Content that is too large makes the rest negative and, unless aligned to
// the start, begins before the padding.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const float required = requiredWithoutPadding + Padding.Along(axis);
    const float available = RectTransform::Of(Owner())->Size()[axis];
    return Padding.Start(axis) + (available - required) * AlignmentOn(axis);
}

void LayoutGroup::CalculateLayoutInput(int axis) {
    // Sizes across run first each pass, so the children are gathered there.
    if (axis == 0) CollectChildren();
    const float padding = Padding.Along(axis);
    // True for the heights of a row and the widths of a column. There the largest child decides;
    // along the line the children add up.
    const bool acrossTheLine = Vertical != (axis == 1);
    Totals totals{padding, padding, 0.0f};
    for (const RectTransform* child : Children()) {
        const ChildSizes sizes = SizesOf(*child, axis);
        if (acrossTheLine) {
            totals.Min = std::max(sizes.Min + padding, totals.Min);
            totals.Preferred = std::max(sizes.Preferred + padding, totals.Preferred);
            totals.Flexible = std::max(sizes.Flexible, totals.Flexible);
        } else {
            totals.Min += sizes.Min + Spacing;
            totals.Preferred += sizes.Preferred + Spacing;
            totals.Flexible += sizes.Flexible;
        }
    }
    // The loop added one Spacing for each child, but three children have only two gaps.
    if (!acrossTheLine && !Children().empty()) {
        totals.Min -= Spacing;
        totals.Preferred -= Spacing;
    }
    totals.Preferred = std::max(totals.Min, totals.Preferred);
    _totals[axis] = totals;
}

void LayoutGroup::SetLayout(int axis) {
    const RectTransform& own = *RectTransform::Of(Owner());
    const float size = own.Size()[axis];
    const bool controls = axis == 0 ? ChildControlWidth : ChildControlHeight;
    const RectEdge edge = axis == 0 ? RectEdge::Left : RectEdge::Top;
    const float alignment = AlignmentOn(axis);
    const auto place = [&](RectTransform& child, float position, float childSize) {
        if (controls) {
            child.SetInsetAndSizeFromParentEdge(edge, position, childSize);
        } else {
            // Moves the child within its slot: 40 wide in a slot of 100 and centred, it goes 30
            // further in.
            const float own = child.SizeDelta()[axis];
            child.SetInsetAndSizeFromParentEdge(edge, position + (childSize - own) * alignment, own);
        }
    };

    if (Vertical != (axis == 1)) {
        const float inner = size - Padding.Along(axis);
        for (RectTransform* child : Children()) {
            const ChildSizes sizes = SizesOf(*child, axis);
            // With 80 inside the padding, a child of minimum 20 and preferred 50 gets 50, or all
            // 80 if it is flexible.
            const float required = Clamp(inner, sizes.Min, sizes.Flexible > 0 ? size : sizes.Preferred);
            place(*child, StartOffset(axis, required), required);
        }
        return;
    }

    const Totals& totals = _totals[axis];
    float position = Padding.Start(axis);
    float perFlexible = 0;
    const float surplus = size - totals.Preferred;
    if (surplus > 0) {
        // With no flexible child to take the surplus, the whole line moves by the alignment
        // instead. StartOffset adds the padding itself, so it is taken off here. Otherwise a
        // surplus of 60 over a flexible total of 3 gives 20 for each unit.
        if (totals.Flexible == 0)
            position = StartOffset(axis, totals.Preferred - Padding.Along(axis));
        else
            perFlexible = surplus / totals.Flexible;
    }
    // A size of 150 between totals of 100 and 200 gives 0.5, which puts each child halfway between
    // its minimum and preferred size. Below the minimum total it stays 0, so the children run past
    // the end. Equal totals would divide by zero.
    const float towardsPreferred =
        totals.Min != totals.Preferred ? Clamp01((size - totals.Min) / (totals.Preferred - totals.Min)) : 0.0f;
    for (RectTransform* child : Children()) {
        const ChildSizes sizes = SizesOf(*child, axis);
        const float childSize =
            LerpUnclamped(sizes.Min, sizes.Preferred, towardsPreferred) + sizes.Flexible * perFlexible;
        place(*child, position, childSize);
        position += childSize + Spacing;
    }
}

}  // namespace Mitosa
