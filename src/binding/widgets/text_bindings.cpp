/*
 * Turns property values into the text, tint or material of labels. The single-property bindings
 * receive their value in OnValueUpdated or Show, while the flag lookup watches several properties
 * and decides which item is on display. Each Awake override prepares its names, rows or handles
 * before calling the base Awake, so a value delivered from there finds them ready. An absent text
 * is treated as an empty one throughout.
 */
#include "binding/widgets/text_bindings.h"

#include "engine/base/format.h"
#include "engine/base/text.h"

namespace Mitosa::Core::Bindings::Components {

using namespace Binding;

// The input field is looked up only when there is no label, so a label takes precedence. A format
// of nothing but blanks trims to empty and then counts as no format.
void TextBinding::Awake() {
    FormatString = std::string(Trim(FormatString));
    _text = FindLabel(Owner());
    if (!_text) _inputField = Owner().GetComponent<TextInput>();
    BaseBinding::Awake();
}

// The order of the steps matters: the limit counts the words of the format too. With format "Lv
// {0}", upper-casing and a limit of 4, "abc" becomes "Lv ABC", then "Lv A" with StripRight or "
// ABC" with StripLeft. A limit of 0 means no limit.
std::string TextBinding::Compose(const Base::Text& value) const {
    std::string text = value.value_or(std::string());
    if (!text.empty() && ForceUpperCase) text = ToUpper(text);
    // An empty text is formatted too, so "Lv {0}" still shows "Lv ".
    if (!FormatString.empty()) text = Format(FormatString, FormatArg(text));
    if (!text.empty() && CharacterLimit != 0 && Utf16Length(text) > CharacterLimit) {
        text = CharacterLimitMode == CharacterLimitModeEnum::StripRight ? KeepFirstUtf16(text, CharacterLimit)
                                                                        : KeepLastUtf16(text, CharacterLimit);
    }
    return text;
}

void TextBinding::OnValueUpdated() {
    IProperty* property = Property();
    if (!property) return;
    if (TextGraphic* label = _text.Get()) {
        label->SetText(Compose(property->ToString()));
    } else if (TextInput* field = _inputField.Get()) {
        field->SetText(Compose(property->ToString()));
    }
}

void TextColorBinding::Show(TextGraphic& label, ColorProperty& property) {
    label.Tint = property.Value().WithAlpha(label.Tint.A);
}

void TextFullColorBinding::Show(TextGraphic& label, ColorProperty& property) {
    label.Tint = property.Value();
}

void TextCSSBinding::Show(TextGraphic& label, ColorStrStrProperty& property) {
    // A copy: a handler that replaces the record must not pull it away from under this one.
    const std::shared_ptr<const ColorStrStr> value = property.Value();
    if (ElementType == CSSComponentsEnum::Color) {
        if (value) label.Tint = value->GetColor().WithAlpha(label.Tint.A);
        return;
    }
    if (!value) {
        label.SetText({});
        return;
    }
    const Base::Text& member = ElementType == CSSComponentsEnum::Str1 ? value->Str1() : value->Str2();
    label.SetText(property.GetFormattedString(member.value_or(std::string())));
}

// Material names are checked here, with the object's path, rather than when a value first selects
// one.
void TextMaterialsIntBinding::Awake() {
    const std::string where = GetFullPath();
    _rows = ParseValueRows<std::string>(Elements, where);
    for (const auto& row : _rows) CheckMaterialName(row.Shown, where);
    CheckMaterialName(Default, where);
    WidgetBinding::Awake();
}

void TextMaterialsIntBinding::Show(SdfLabel& label, IntProperty& property) {
    // A lookup that yields no row leaves the current material in place.
    if (const std::string* name = LookupRow(_rows, property.Value(), UseBoundaryValues, &Default)) {
        label.SetMaterial(FindMaterial(*name));
    }
}

// The cast yields null for a missing property as well as for one of another type, so both count as
// false.
bool FlagLookupBinding::IsTrue(const IProperty* property) {
    const auto* flag = dynamic_cast<const BoolProperty*>(property);
    return flag && flag->Value();
}

// The lowest index wins at the start: flags false, true, true show item 1.
void FlagLookupBinding::OnValueCaptured() {
    const std::vector<IProperty*>& properties = Properties();
    for (std::size_t i = 0; i < properties.size(); ++i) {
        if (IsTrue(properties[i])) {
            SetElementEnabled(true);
            ShowItem(static_cast<int>(i));
            return;
        }
    }
    ShowAllFalse();
}

// Here the latest flag to turn true wins, whatever its index. A flag turning false changes nothing
// while another is still true.
void FlagLookupBinding::OnValueChanged(IProperty& property, int index) {
    if (IsTrue(&property)) {
        SetElementEnabled(true);
        ShowItem(index);
    } else {
        ShowAllFalse();
    }
}

void FlagLookupBinding::ShowAllFalse() {
    for (IProperty* property : Properties()) {
        if (IsTrue(property)) return;
    }
    // Switched on before the item is shown, since an earlier all-false state may have left the
    // element off.
    SetElementEnabled(true);
    if (!ShowItem(-1)) SetElementEnabled(false);
}

void TextMaterialBoolsBinding::Awake() {
    _label = Owner().GetComponent<SdfLabel>();
    _materials = SplitNames(TrueMaterials);
    const std::string where = GetFullPath();
    for (const std::string& name : _materials) CheckMaterialName(name, where);
    CheckMaterialName(AllFalseMaterial, where);
    FlagLookupBinding::Awake();
}

// An index past the list or an empty name means no item. The result tells whether a name exists,
// not whether a label was there to take it.
bool TextMaterialBoolsBinding::ShowItem(int index) {
    SdfLabel* label = _label.Get();
    const std::string* name = index < 0 ? &AllFalseMaterial
                              : static_cast<std::size_t>(index) < _materials.size()
                                  ? &_materials[static_cast<std::size_t>(index)]
                                  : nullptr;
    if (!name || name->empty()) return false;
    if (label) label->SetMaterial(FindMaterial(*name));
    return true;
}

void TextMaterialBoolsBinding::SetElementEnabled(bool enabled) {
    if (SdfLabel* label = _label.Get()) label->SetEnabled(enabled);
}

}  // namespace Mitosa::Core::Bindings::Components
