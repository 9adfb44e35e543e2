// Bindings that write a label's text, colour or material.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "binding/base_multi_binding.h"
#include "binding/properties.h"
#include "binding/widgets/widget_binding.h"
#include "binding/widgets/widget_lookup.h"
#include "engine/base/enum.h"
#include "engine/canvas/sdf_label.h"
#include "engine/canvas/text_graphic.h"
#include "engine/canvas/text_input.h"

namespace Mitosa::Core::Bindings::Components {

enum class CharacterLimitModeEnum : std::uint8_t { StripRight, StripLeft };
REFLECT_ENUM(CharacterLimitModeEnum, StripRight, StripLeft)

/// Shows any property as text: its own text, upper-cased on request, put into `FormatString` as {0}, then cut to
/// `CharacterLimit` UTF-16 units (keeping the first or, with `StripLeft`, the last). The plain label on its object
/// gets it, else the distance-field label, or when there is none the input field (of either kind). Upper-casing
/// comes first, so the words of the format keep their case.
class TextBinding : public BaseBinding<> {
public:
    std::string FormatString;
    bool ForceUpperCase = false;
    std::uint32_t CharacterLimit = 0;
    CharacterLimitModeEnum CharacterLimitMode = CharacterLimitModeEnum::StripRight;

    /// The text it would show for `text`.
    std::string Compose(const Binding::Base::Text& text) const;

    REFLECT_CLASS(TextBinding, (BaseBinding<>), (FormatString, ForceUpperCase, CharacterLimit, CharacterLimitMode), (),
                  ())

protected:
    void Awake() override;
    void OnValueUpdated() override;

private:
    Handle<TextGraphic> _text;
    Handle<TextInput> _inputField;
};

/// The label's red, green and blue from the value; its alpha stays.
class TextColorBinding : public WidgetBinding<Binding::ColorProperty, TextGraphic> {
public:
    using WidgetBase = WidgetBinding<Binding::ColorProperty, TextGraphic>;
    REFLECT_CLASS(TextColorBinding, (WidgetBase), (), (), ())

protected:
    void Show(TextGraphic& label, Binding::ColorProperty& property) override;
};

/// The label's whole colour from the value.
class TextFullColorBinding : public WidgetBinding<Binding::ColorProperty, TextGraphic> {
public:
    using WidgetBase = WidgetBinding<Binding::ColorProperty, TextGraphic>;
    REFLECT_CLASS(TextFullColorBinding, (WidgetBase), (), (), ())

protected:
    void Show(TextGraphic& label, Binding::ColorProperty& property) override;
};

enum class CSSComponentsEnum : std::uint8_t { Color, Str1, Str2 };
REFLECT_ENUM(CSSComponentsEnum, Color, Str1, Str2)

/// Shows one member of a colour-and-two-texts record: the colour (alpha kept; no record changes nothing), or one
/// of the texts through the property's format (no record clears the text).
class TextCSSBinding : public WidgetBinding<Binding::ColorStrStrProperty, TextGraphic> {
public:
    using WidgetBase = WidgetBinding<Binding::ColorStrStrProperty, TextGraphic>;
    CSSComponentsEnum ElementType = CSSComponentsEnum::Color;

    REFLECT_CLASS(TextCSSBinding, (WidgetBase), (ElementType), (), ())

protected:
    void Show(TextGraphic& label, Binding::ColorStrStrProperty& property) override;
};

/// The distance-field label's material picked by the integer lookup from `Elements` ("value:material; ...", each a
/// material asset such as "Materials/Glow"), `Default` outside them unless `UseBoundaryValues`.
class TextMaterialsIntBinding : public WidgetBinding<Binding::IntProperty, SdfLabel> {
public:
    using WidgetBase = WidgetBinding<Binding::IntProperty, SdfLabel>;
    std::string Elements;
    std::string Default;
    bool UseBoundaryValues = false;

    REFLECT_CLASS(TextMaterialsIntBinding, (WidgetBase), (Elements, Default, UseBoundaryValues), (), ())

protected:
    void Awake() override;
    void Show(SdfLabel& label, Binding::IntProperty& property) override;

private:
    std::vector<ValueRow<std::string>> _rows;
};

/// Several flags, each with an item: the element shows the item of a flag that turned true (at the start, the first
/// true one); when the last true flag turns false it shows the all-false item, or is switched off without one. A
/// property that is no bool counts as false. The derived class says what an item is.
class FlagLookupBinding : public BaseMultiBinding {
public:
    REFLECT_CLASS(FlagLookupBinding, (BaseMultiBinding), (), (), ())

protected:
    void OnValueChanged(IProperty& property, int index) override;
    void OnValueCaptured() override;
    /// Shows item `index`, or the all-false item for -1; false when there is no such item to show.
    virtual bool ShowItem(int index) = 0;
    virtual void SetElementEnabled(bool enabled) = 0;

private:
    static bool IsTrue(const IProperty* property);
    void ShowAllFalse();
};

/// The distance-field label's material by the flag lookup: `TrueMaterials` one material asset per path,
/// `AllFalseMaterial`; without an item to show, the label is switched off.
class TextMaterialBoolsBinding : public FlagLookupBinding {
public:
    std::string TrueMaterials;
    std::string AllFalseMaterial;

    REFLECT_CLASS(TextMaterialBoolsBinding, (FlagLookupBinding), (TrueMaterials, AllFalseMaterial), (), ())

protected:
    void Awake() override;
    bool ShowItem(int index) override;
    void SetElementEnabled(bool enabled) override;

private:
    Handle<SdfLabel> _label;
    std::vector<std::string> _materials;
};

}  // namespace Mitosa::Core::Bindings::Components
