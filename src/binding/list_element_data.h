// The item model of one list row: itself a binding target, so the row's widgets bind to its fields by name.
#pragma once

#include <cstdint>
#include <functional>

#include "binding/binding_target.h"
#include "binding/properties.h"
#include "engine/base/enum.h"
#include "engine/base/event.h"
#include "engine/base/math.h"

namespace Mitosa::Binding {

/// Where an element lies against the viewport of its list, along the list's main axis.
enum class OffScreenModes : std::uint8_t {
    OnScreen = 0,
    HiddenByMinBorder = 1,
    IntersectBorder = 2,
    HiddenByMaxBorder = 4,
    HiddenCenterByMaxBorder = 8,
    HiddenCenterByMinBorder = 16,
    AlmostOnScreen = 32,
};

constexpr OffScreenModes operator|(OffScreenModes a, OffScreenModes b) {
    return static_cast<OffScreenModes>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(OffScreenModes set, OffScreenModes flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

/// Item models of the screens derive from it. Lists share their items with the rows that show them, so an item
/// lives while any of them holds it. Its visibility flags are written only by the list views; row widgets can bind
/// to them by their names (`_visible`, `_inScope`, `_intersectViewportCenter`).
class BaseListElementData : public Base::BaseBindingTarget {
public:
    /// Raised by `ClickFromUI`; the list that holds the element forwards it.
    Event<BaseListElementData&> OnClick;
    /// Raised once, when the element leaves a list; its handlers are dropped then.
    Event<BaseListElementData&> OnRemove;

    std::function<void(BaseListElementData&)> OnBecameVisible;
    std::function<void(BaseListElementData&)> OnBecameInvisible;
    std::function<void(BaseListElementData&)> OnEnterScope;
    std::function<void(BaseListElementData&)> OnLeaveScope;

    OffScreenModes OffScreenMode = OffScreenModes::OnScreen;
    /// The measured size, written by the virtualised list.
    Vector2 Size{0.0f};

    virtual int Sort() const { return 0; }
    /// -1, 0 or 1 by `Sort`.
    virtual int CompareTo(const BaseListElementData& other) const;
    virtual void OnRemoved();

    void ClickFromUI() { OnClick.Raise(*this); }

    /// Classifies the element from its extent along the main axis and raises the visibility and scope callbacks
    /// that apply.
    void UpdateOffScreen(float minViewportPosition, float maxViewportPosition, float minPosition, float maxPosition,
                         float scopeOffset);

    bool Visible() const { return _visible.Value(); }
    bool InScope() const { return _inScope.Value(); }
    bool IntersectViewportCenter() const { return _intersectViewportCenter.Value(); }

    REFLECT_TARGET(BaseListElementData, (Base::BaseBindingTarget), (ClickFromUI), (),
                   (_visible, _inScope, _intersectViewportCenter))

private:
    BoolProperty _visible;
    BoolProperty _inScope;
    BoolProperty _intersectViewportCenter;
};

}  // namespace Mitosa::Binding
