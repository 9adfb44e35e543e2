/*
 * Orders list elements and tracks where each lies against its viewport. UpdateOffScreen first
 * stores the combined flags, then derives visibility and scope from them, and calls back only when
 * one of these two flips.
 */
#include "binding/list_element_data.h"

namespace Mitosa::Binding {

int BaseListElementData::CompareTo(const BaseListElementData& other) const {
    const int mine = Sort();
    const int theirs = other.Sort();
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

void BaseListElementData::OnRemoved() {
    OnRemove.Raise(*this);
    OnRemove.Clear();
}

// With a viewport of 0 to 100 and a scope offset of 10, an element at 105 to 145 is hidden but in
// scope, as 105 - 10 <= 100; at 90 to 130 it crosses the border and is visible.
void BaseListElementData::UpdateOffScreen(float minViewportPosition, float maxViewportPosition, float minPosition,
                                          float maxPosition, float scopeOffset) {
    using enum OffScreenModes;
    const float half = (maxPosition - minPosition) / 2;
    OffScreenModes mode = OnScreen;
    if (maxPosition > maxViewportPosition) {
        mode = HiddenByMaxBorder;
        if (minPosition < maxViewportPosition) mode = mode | IntersectBorder;
        if (minPosition + half > maxViewportPosition) mode = mode | HiddenCenterByMaxBorder;
        if (minPosition - scopeOffset <= maxViewportPosition) mode = mode | AlmostOnScreen;
    }
    // Adds to the flags above, since an element longer than the viewport can cross both borders.
    if (minPosition < minViewportPosition) {
        mode = mode | HiddenByMinBorder;
        if (maxPosition > minViewportPosition) mode = mode | IntersectBorder;
        if (maxPosition - half < minViewportPosition) mode = mode | HiddenCenterByMinBorder;
        if (maxPosition + scopeOffset >= minViewportPosition) mode = mode | AlmostOnScreen;
    }
    OffScreenMode = mode;
    const bool visible = mode == OnScreen || HasFlag(mode, IntersectBorder);
    const bool inScope = mode == OnScreen || HasFlag(mode, AlmostOnScreen);
    if (visible != _visible.Value()) {
        // Set before the callback, which therefore already sees the new state.
        _visible.SetValue(visible);
        const auto& callback = visible ? OnBecameVisible : OnBecameInvisible;
        if (callback) callback(*this);
    }
    if (inScope != _inScope.Value()) {
        _inScope.SetValue(inScope);
        const auto& callback = inScope ? OnEnterScope : OnLeaveScope;
        if (callback) callback(*this);
    }
    const float middle = minViewportPosition + (maxViewportPosition - minViewportPosition) / 2;
    // Both tests are strict: an element that only touches the middle does not count.
    _intersectViewportCenter.SetValue(minPosition < middle && middle < maxPosition);
}

}  // namespace Mitosa::Binding
