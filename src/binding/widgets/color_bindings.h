// Bindings that colour a graphic or a sprite renderer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "binding/bitmask_binding.h"
#include "binding/properties.h"
#include "binding/widgets/widget_binding.h"
#include "binding/widgets/widget_lookup.h"
#include "engine/canvas/graphic.h"
#include "engine/render/sprite_renderer.h"

namespace Mitosa::Core::Bindings::Components {

class ColorBinding : public WidgetBinding<Binding::ColorProperty, Graphic> {
public:
    using WidgetBase = WidgetBinding<Binding::ColorProperty, Graphic>;
    REFLECT_CLASS(ColorBinding, (WidgetBase), (), (), ())

protected:
    void Show(Graphic& graphic, Binding::ColorProperty& property) override { graphic.Tint = property.Value(); }
};

enum class ChannelType : std::uint8_t { Red, Green, Blue, Alpha };
REFLECT_ENUM(ChannelType, Red, Green, Blue, Alpha)

/// One channel of the graphic's colour from the value, the others kept; the value is not held to 0..1.
class ColorChannelBinding : public WidgetBinding<Binding::FloatProperty, Graphic> {
public:
    using WidgetBase = WidgetBinding<Binding::FloatProperty, Graphic>;
    ChannelType Channel = ChannelType::Red;

    REFLECT_CLASS(ColorChannelBinding, (WidgetBase), (Channel), (), ())

protected:
    void Show(Graphic& graphic, Binding::FloatProperty& property) override;
};

class GraphicColorBoolBinding : public WidgetBoolBinding<Graphic> {
public:
    Color ColorOnTrue = Color::White();
    Color ColorOnFalse = Color::White();

    REFLECT_CLASS(GraphicColorBoolBinding, (WidgetBoolBinding<Graphic>), (ColorOnTrue, ColorOnFalse), (), ())

protected:
    void Show(Graphic& graphic, bool value) override { graphic.Tint = value ? ColorOnTrue : ColorOnFalse; }
};

/// A colour by the integer lookup over `_elements` ("value:#RRGGBB; ..."). There is no default colour: a value that
/// no row equals, or one outside the rows without `_useBoundaryValues`, changes nothing.
template <class W>
class ColorIntBinding : public WidgetBinding<Binding::IntProperty, W> {
public:
    using WidgetBase = WidgetBinding<Binding::IntProperty, W>;
    std::string _elements;
    bool _useBoundaryValues = false;

    REFLECT_CLASS(ColorIntBinding, (WidgetBase), (_elements, _useBoundaryValues), (), ())

protected:
    void Awake() override {
        _rows = ParseValueRows<Color>(_elements, this->GetFullPath());
        WidgetBinding<Binding::IntProperty, W>::Awake();
    }
    void Show(W& widget, Binding::IntProperty& property) override {
        if (const Color* color = LookupRow<Color>(_rows, property.Value(), _useBoundaryValues, nullptr)) {
            widget.Tint = *color;
        }
    }

private:
    std::vector<ValueRow<Color>> _rows;
};

class GraphicColorIntBinding : public ColorIntBinding<Graphic> {
public:
    REFLECT_CLASS(GraphicColorIntBinding, (ColorIntBinding<Graphic>), (), (), ())
};

class SpriteRendererColorIntBinding : public ColorIntBinding<SpriteRenderer> {
public:
    REFLECT_CLASS(SpriteRendererColorIntBinding, (ColorIntBinding<SpriteRenderer>), (), (), ())
};

/// `PositiveColor` or `NegativeColor` by the condition; both transparent black unless set.
class SpriteRendererColorBoolBinding : public WidgetBoolBinding<SpriteRenderer> {
public:
    Color PositiveColor = Color::Clear();
    Color NegativeColor = Color::Clear();

    REFLECT_CLASS(SpriteRendererColorBoolBinding, (WidgetBoolBinding<SpriteRenderer>), (PositiveColor, NegativeColor),
                  (), ())

protected:
    void Show(SpriteRenderer& renderer, bool value) override { renderer.Tint = value ? PositiveColor : NegativeColor; }
};

/// The colour of the first row whose bit of the value is as the row asks, else `_default`. `_elements` reads
/// "bit Set:#RRGGBB; bit Clear:#RRGGBB" (the state may be left out: Set).
class SpriteRendererColorBitmaskBinding : public BitmaskBinding<Color> {
public:
    std::string _elements;
    Color _default = Color::White();

    REFLECT_CLASS(SpriteRendererColorBitmaskBinding, (BitmaskBinding<Color>), (_elements, _default), (), ())

protected:
    void Awake() override;
    std::span<const IBitmaskValuePair<Color>> Elements() const override { return _rows; }
    Color DefaultValue() const override { return _default; }
    void ApplyValue(const Color& value) override;

private:
    Handle<SpriteRenderer> _renderer;
    std::vector<IBitmaskValuePair<Color>> _rows;
};

}  // namespace Mitosa::Core::Bindings::Components
