// Bindings that place, size, rotate and scale an element, several of them reporting its geometry back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "binding/properties.h"
#include "binding/widgets/widget_binding.h"
#include "binding/widgets/widget_lookup.h"
#include "engine/base/enum.h"
#include "engine/canvas/rect_transform.h"

namespace Mitosa::Core::Bindings::Components {

enum class AxisEnum : std::uint8_t { Horizontal, Vertical };
REFLECT_ENUM(AxisEnum, Horizontal, Vertical)

/// Sets both anchors on `Axis` to the value, so the element sits at that fraction of its parent, with the other
/// anchors and the size it had when it woke.
class AnchoredAxisPositionBinding : public WidgetBinding<Binding::FloatProperty, RectTransform> {
public:
    using WidgetBase = WidgetBinding<Binding::FloatProperty, RectTransform>;
    AxisEnum Axis = AxisEnum::Horizontal;

    REFLECT_CLASS(AnchoredAxisPositionBinding, (WidgetBase), (Axis), (), ())

protected:
    void Capture(RectTransform& rect) override;
    void Show(RectTransform& rect, Binding::FloatProperty& property) override;

private:
    Vector2 _anchorMin{0.0f};
    Vector2 _anchorMax{0.0f};
    Vector2 _sizeDelta{0.0f};
};

/// The base of the bindings that write a rectangle and read it back into their property: once after waking and
/// whenever the rectangle changes size, unless it is itself writing (`_changing`).
template <class P>
class RectReportingBinding : public WidgetBinding<P, RectTransform> {
public:
    using WidgetBase = WidgetBinding<P, RectTransform>;
    REFLECT_CLASS(RectReportingBinding, (WidgetBase), (), (), ())

protected:
    void Awake() override {
        WidgetBase::Awake();
        Report();
    }
    void OnRectSizeChanged() override { Report(); }
    void Show(RectTransform& rect, P& property) override {
        // A value that it has just read from the element goes no further.
        if (_changing) return;
        _changing = true;
        Write(rect, property.Value());
        _changing = false;
    }
    void Report() {
        RectTransform* rect = this->Widget();
        P* property = this->TypedProperty();
        if (_changing || !rect || !property) return;
        if (const std::optional<typename P::ValueType> value = Read(*rect)) {
            _changing = true;
            property->SetValue(*value);
            _changing = false;
        }
    }
    virtual void Write(RectTransform& rect, const typename P::ValueType& value) = 0;
    /// What the rectangle says, or nothing when it says nothing sensible.
    virtual std::optional<typename P::ValueType> Read(const RectTransform& rect) const = 0;

    bool _changing = false;
};

enum class PositionControlMode : std::uint8_t { AnchoredPosition, WorldPosition };
REFLECT_ENUM(PositionControlMode, AnchoredPosition, WorldPosition)

/// The anchored position, or the world position's x and y, both ways.
class PositionBinding : public RectReportingBinding<Binding::Vector2Property> {
public:
    using ReportingBase = RectReportingBinding<Binding::Vector2Property>;
    PositionControlMode Mode = PositionControlMode::AnchoredPosition;

    REFLECT_CLASS(PositionBinding, (ReportingBase), (Mode), (), ())

protected:
    void Write(RectTransform& rect, const Vector2& value) override;
    std::optional<Vector2> Read(const RectTransform& rect) const override;
};

/// The anchored x (or y) as a fraction of the parent's width (or height), both ways. A parent of no size reports
/// nothing.
class PositionPhasedBinding : public RectReportingBinding<Binding::FloatProperty> {
public:
    using ReportingBase = RectReportingBinding<Binding::FloatProperty>;
    AxisEnum Mode = AxisEnum::Horizontal;

    REFLECT_CLASS(PositionPhasedBinding, (ReportingBase), (Mode), (), ())

protected:
    void Write(RectTransform& rect, const float& value) override;
    std::optional<float> Read(const RectTransform& rect) const override;

private:
    int Axis() const { return Mode == AxisEnum::Horizontal ? 0 : 1; }
};

/// The size delta, both ways; when it wakes the element's size wins and goes into the property.
class RectSizeBinding : public RectReportingBinding<Binding::Vector2Property> {
public:
    using ReportingBase = RectReportingBinding<Binding::Vector2Property>;
    REFLECT_CLASS(RectSizeBinding, (ReportingBase), (), (), ())

protected:
    void Awake() override;
    void Write(RectTransform& rect, const Vector2& value) override { rect.SetSizeDelta(value); }
    std::optional<Vector2> Read(const RectTransform& rect) const override { return rect.SizeDelta(); }
};

/// Writes the element's rectangle (in its own space) into the property after waking and whenever it changes size;
/// values are not shown.
class RectBinding : public RectReportingBinding<Binding::RectProperty> {
public:
    using ReportingBase = RectReportingBinding<Binding::RectProperty>;
    REFLECT_CLASS(RectBinding, (ReportingBase), (), (), ())

protected:
    void Show(RectTransform&, Binding::RectProperty&) override {}
    void Write(RectTransform&, const Rect&) override {}
    std::optional<Rect> Read(const RectTransform& rect) const override { return rect.GetRect(); }
};

/// Places the object on a grid of `CellSize`: a coordinate away from zero is pushed out by the padding on its side
/// (`InnerPadding` "left right top bottom"; right and bottom for positive values).
class PositionCellStepBinding : public BaseBinding<Binding::Vector2Property> {
public:
    Vector2 CellSize{0.0f};
    std::string InnerPadding = "0 0 0 0";

    REFLECT_CLASS(PositionCellStepBinding, (BaseBinding<Binding::Vector2Property>), (CellSize, InnerPadding), (), ())

    /// The local position for a value.
    static Vector3 Place(Vector2 value, Vector2 cellSize, const int (&padding)[4]);

protected:
    void Awake() override;
    void OnValueUpdated() override;

private:
    int _padding[4] = {0, 0, 0, 0};
};

enum class AxisTypeEnum : std::uint8_t { X, Y, Z };
REFLECT_ENUM(AxisTypeEnum, X, Y, Z)

/// One Euler angle of the object: the value in degrees (negated with `Invert`), or with `PhasedInput` a point
/// between `AngleBegin` and `AngleEnd` (the value held to 0..1, reversed with `Invert`). The other angles are the
/// object's world ones; the three are written as local angles with `Local`, else as world angles.
class RotationAxisBinding : public BaseBinding<Binding::FloatProperty> {
public:
    AxisTypeEnum Axis = AxisTypeEnum::X;
    bool Local = false;
    bool Invert = false;
    bool PhasedInput = false;
    float AngleBegin = 0;
    float AngleEnd = 0;

    REFLECT_CLASS(RotationAxisBinding, (BaseBinding<Binding::FloatProperty>),
                  (Axis, Local, Invert, PhasedInput, AngleBegin, AngleEnd), (), ())

protected:
    void OnValueUpdated() override;
};

/// The object's world rotation; a rotation of no length counts as none.
class RotationBinding : public BaseBinding<Binding::QuaternionProperty> {
public:
    REFLECT_CLASS(RotationBinding, (BaseBinding<Binding::QuaternionProperty>), (), (), ())

protected:
    void OnValueUpdated() override;
};

enum class WriteBackPolicyEnum : std::uint8_t { DoNotWrite, OnBindIfZero, OnBindAlways };
REFLECT_ENUM(WriteBackPolicyEnum, DoNotWrite, OnBindIfZero, OnBindAlways)

/// The object's scale across and up. The first value may instead take the object's scale into the property:
/// always, or when it is zero, as `WriteBack` says.
class ScaleBinding : public BaseBinding<Binding::Vector2Property> {
public:
    WriteBackPolicyEnum WriteBack = WriteBackPolicyEnum::OnBindIfZero;

    REFLECT_CLASS(ScaleBinding, (BaseBinding<Binding::Vector2Property>), (WriteBack), (), ())

protected:
    void Awake() override;
    void OnValueUpdated() override;

private:
    bool _firstValueDone = false;
};

/// The object's scale by the integer lookup over `_elements` ("value:x y z; ..."), with the scale it woke with
/// outside them unless `_useBoundaryValues`.
class ScaleIntBinding : public BaseBinding<Binding::IntProperty> {
public:
    std::string _elements;
    bool _useBoundaryValues = false;

    REFLECT_CLASS(ScaleIntBinding, (BaseBinding<Binding::IntProperty>), (_elements, _useBoundaryValues), (), ())

protected:
    void Awake() override;
    void OnValueUpdated() override;

private:
    std::vector<ValueRow<Vector3>> _rows;
    Vector3 _default{1.0f};
};

/// Hands its own object to the property after waking and after each force update; values are not shown.
class TransformBinding : public BaseBinding<Binding::TransformProperty> {
public:
    REFLECT_CLASS(TransformBinding, (BaseBinding<Binding::TransformProperty>), (), (), ())

protected:
    void Awake() override;
    void OnForceUpdate() override;

private:
    void Report();
};

}  // namespace Mitosa::Core::Bindings::Components
