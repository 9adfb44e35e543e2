// Bindings that switch an element on and off, order it, and drive its layout, animator, particles and widget state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "binding/properties.h"
#include "binding/widgets/widget_binding.h"
#include "engine/base/enum.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/layout_element.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/slider.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sorting_group.h"
#include "engine/scene/animator/animator.h"
#include "foundation/util/sibling_order_sorter.h"

namespace Mitosa::Core::Bindings::Components {

enum class VisibilityBindingModeEnum : std::uint8_t { SceneObject, Animator };
REFLECT_ENUM(VisibilityBindingModeEnum, SceneObject, Animator)

/// Shows `OverrideTarget` (or its own object) exactly while the condition holds: by switching it on and off, or in
/// `Animator` mode through the target's animator's "Show" and "Hide" triggers, played at 1 / `AnimatorScale` speed.
/// The first decision jumps to the end of its animation, so a screen opens as it should look rather than playing
/// its way there. It stays subscribed while its object is off, so it can show it again.
class VisibilityBinding : public BoolBinding {
public:
    /// Below this `AnimatorScale` counts as this.
    static constexpr float kMinAnimatorScale = 0.01f;
    /// How far the first decision runs the animator on, to reach the end of any show or hide.
    static constexpr double kSettleSeconds = 999;

    int ShowHash = Animator::StringToHash("Show");
    int HideHash = Animator::StringToHash("Hide");
    Handle<SceneObject> OverrideTarget;
    VisibilityBindingModeEnum Mode = VisibilityBindingModeEnum::SceneObject;
    float AnimatorScale = 1;

    REFLECT_CLASS(VisibilityBinding, (BoolBinding), (OverrideTarget, Mode, AnimatorScale), (), ())

protected:
    void Awake() override;
    void OnValueUpdated() override;

private:
    Handle<SceneObject> _target;
    Handle<Animator> _targetAnimator;
    bool _animatorInitiated = false;
};

/// Its object is active exactly when whether one of `Atlases` has a sprite named by the value equals
/// `OnSpriteExist`.
class VisibilityAtlasBinding : public BaseBinding<Binding::StringProperty> {
public:
    std::string Atlases;
    bool OnSpriteExist = false;

    REFLECT_CLASS(VisibilityAtlasBinding, (BaseBinding<Binding::StringProperty>), (Atlases, OnSpriteExist), (), ())

protected:
    void Awake() override;
    void OnValueUpdated() override;

private:
    std::vector<std::string> _atlases;
};

class InteractableBinding : public WidgetBoolBinding<Selectable> {
public:
    REFLECT_CLASS(InteractableBinding, (WidgetBoolBinding<Selectable>), (), (), ())

protected:
    void Show(Selectable& selectable, bool value) override { selectable.SetInteractable(value); }
};

/// Allows scrolling on an axis while the value is true, and never on one that the view did not allow when it woke.
class SetActiveScrollRectBinding : public WidgetBinding<Binding::BoolProperty, ScrollRect> {
public:
    using WidgetBase = WidgetBinding<Binding::BoolProperty, ScrollRect>;
    REFLECT_CLASS(SetActiveScrollRectBinding, (WidgetBase), (), (), ())

protected:
    void Capture(ScrollRect& view) override {
        _horizontal = view.Horizontal;
        _vertical = view.Vertical;
    }
    void Show(ScrollRect& view, Binding::BoolProperty& property) override {
        view.Horizontal = property.Value() && _horizontal;
        view.Vertical = property.Value() && _vertical;
    }

private:
    bool _horizontal = false;
    bool _vertical = false;
};

class CanvasGroupAlphaBinding : public WidgetBinding<Binding::FloatProperty, CanvasGroup> {
public:
    using WidgetBase = WidgetBinding<Binding::FloatProperty, CanvasGroup>;
    REFLECT_CLASS(CanvasGroupAlphaBinding, (WidgetBase), (), (), ())

protected:
    void Show(CanvasGroup& group, Binding::FloatProperty& property) override { group.Alpha = property.Value(); }
};

class CanvasSortingOrderBinding : public WidgetBinding<Binding::IntProperty, Canvas> {
public:
    using WidgetBase = WidgetBinding<Binding::IntProperty, Canvas>;
    REFLECT_CLASS(CanvasSortingOrderBinding, (WidgetBase), (), (), ())

protected:
    void Show(Canvas& canvas, Binding::IntProperty& property) override { canvas.SortingOrder = property.Value(); }
};

/// The canvas's sorting order: `AboveOrder` plus `OrderOnTrue` or `OrderOnFalse` by the condition.
class CanvasSortingOrderBoolBinding : public WidgetBoolBinding<Canvas> {
public:
    int OrderOnTrue = 0;
    int OrderOnFalse = 0;
    Tools::SortingOrders AboveOrder = Tools::SortingOrders::Normal;

    REFLECT_CLASS(CanvasSortingOrderBoolBinding, (WidgetBoolBinding<Canvas>), (OrderOnTrue, OrderOnFalse, AboveOrder),
                  (), ())

protected:
    void Show(Canvas& canvas, bool value) override;
};

/// The sorting group's order: the value plus, with `CaptureOffset`, the order the group had when this woke.
class SortingGroupBinding : public WidgetBinding<Binding::IntProperty, SortingGroup> {
public:
    using WidgetBase = WidgetBinding<Binding::IntProperty, SortingGroup>;
    bool CaptureOffset = false;

    REFLECT_CLASS(SortingGroupBinding, (WidgetBase), (CaptureOffset), (), ())

protected:
    void Capture(SortingGroup& group) override { _offset = CaptureOffset ? group.SortingOrder() : 0; }
    void Show(SortingGroup& group, Binding::IntProperty& property) override;

private:
    int _offset = 0;
};

enum class LayoutParameterTypeEnum : std::uint8_t {
    Spacing,
    MinWidth,
    MinHeight,
    PreferredWidth,
    PreferredHeight,
    FlexibleWidth,
    FlexibleHeight
};
REFLECT_ENUM(LayoutParameterTypeEnum, Spacing, MinWidth, MinHeight, PreferredWidth, PreferredHeight, FlexibleWidth,
             FlexibleHeight)

/// One number of the layout: the layout group's spacing, or a size of the layout element.
class LayoutBinding : public BaseBinding<Binding::FloatProperty> {
public:
    LayoutParameterTypeEnum ParameterType = LayoutParameterTypeEnum::Spacing;

    REFLECT_CLASS(LayoutBinding, (BaseBinding<Binding::FloatProperty>), (ParameterType), (), ())

protected:
    void Awake() override;
    void OnValueUpdated() override;

private:
    Handle<LayoutGroup> _group;
    Handle<LayoutElement> _element;
};

/// Gives the value to the animator parameter `Parameter`: a bool, an integer (a 64-bit one cut to 32 bits), a float,
/// or a command as a trigger. Each time the component is switched on the animator gets the current value back,
/// without firing a trigger again. A name the animator lacks makes it do nothing at all.
class AnimatorParameterBinding : public WidgetBinding<IProperty, Animator> {
public:
    using WidgetBase = WidgetBinding<IProperty, Animator>;
    std::string Parameter;

    REFLECT_CLASS(AnimatorParameterBinding, (WidgetBase), (Parameter), (), ())

protected:
    void Capture(Animator& animator) override;
    void OnEnable() override;
    void Show(Animator& animator, IProperty& property) override { SetParameter(animator, property, false); }

private:
    void SetParameter(Animator& animator, IProperty& property, bool restoring);

    int _parameterHash = -1;
};

/// A bool plays the particle system while true and stops it when false; each invocation of a command plays it.
class ParticleEmissionBinding : public WidgetBinding<IProperty, ParticleSystem> {
public:
    using WidgetBase = WidgetBinding<IProperty, ParticleSystem>;
    REFLECT_CLASS(ParticleEmissionBinding, (WidgetBase), (), (), ())

protected:
    void Show(ParticleSystem& particles, IProperty& property) override;
};

/// The slider's maximum from an integer, a 64-bit integer or a float.
class SliderMaxBinding : public WidgetBinding<IProperty, Slider> {
public:
    using WidgetBase = WidgetBinding<IProperty, Slider>;
    REFLECT_CLASS(SliderMaxBinding, (WidgetBase), (), (), ())

protected:
    void Awake() override;
    void Show(Slider& slider, IProperty& property) override;
};

}  // namespace Mitosa::Core::Bindings::Components
