// A label whose text is a string-table entry, in the selected language, with arguments from view-model properties.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "binding/base_binding.h"
#include "engine/base/format.h"
#include "engine/localization/localized_string.h"
#include "ui/localization/localized_string_property.h"

namespace Mitosa {
class Label;
class SdfLabel;
}  // namespace Mitosa

namespace Mitosa::Core::Localization::Bindings {

namespace Components = ::Mitosa::Core::Bindings::Components;

/// Shows `Key` ("UI//Settings/title", or an entry of the "Common" table), or the reference of the property named
/// by `Path` when there is one, with the properties named in `_formatArguments` (comma separated, found up the
/// hierarchy) as {0}, {1} ... The text is resolved again after the frame's updates, at most once a frame, when the
/// language, the property, an argument or a rebinding changed it, and when the string tables have been read: a
/// label made before then, as every screen's is at launch, is not left showing the missing-entry mark. A missing entry
/// shows "[!!!] " and the reference; with `_forceUpperCase` the text is upper-cased; `_characterLimit` keeps that many
/// UTF-16 units, the last ones with `_characterLimitBegining`, never splitting a character.
class LocalizationBinding : public Components::BaseBinding<LocalizedStringProperty> {
public:
    LocalizationBinding() = default;
    LocalizationBinding(const LocalizationBinding& other);
    LocalizationBinding& operator=(const LocalizationBinding&) = delete;
    ~LocalizationBinding() override;

    /// The designer's entry: "Table//Entry", or an entry of the fallback table.
    std::string Key;

    /// The reference in force: `Key`, or the bound property's value.
    const LocalizedString& Reference() const { return _reference; }
    /// The text last written.
    const std::string& Shown() const { return _shown; }
    bool IsDirty() const { return _dirty; }

    /// Marks the text for resolving after this frame's updates.
    void Localize() { _dirty = true; }
    void Localize(const std::string& /*localeCode*/) { _dirty = true; }

    REFLECT_CLASS(LocalizationBinding, (Components::BaseBinding<LocalizedStringProperty>), (Key), (),
                  (_formatArguments, _convertArgumentsToValues, _forceUpperCase, _characterLimit,
                   _characterLimitBegining))

protected:
    bool EmptyPathAllowed() const override { return true; }
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnValueUpdated() override;

private:
    struct Argument {
        std::string Name;
        Binding::Base::IProperty* Property = nullptr;
        Binding::Base::IBindingTarget* Target = nullptr;
    };

    void CaptureArguments();
    void BindArguments();
    void UnbindArguments();
    void RebindProperties();
    void Resolve();

    std::string _formatArguments;
    bool _convertArgumentsToValues = false;
    bool _forceUpperCase = false;
    std::uint32_t _characterLimit = 0;
    bool _characterLimitBegining = false;

    LocalizedString _reference;
    std::vector<Argument> _arguments;
    std::vector<DisposableHandle> _argumentSubscriptions;
    FormatArgs _values;
    DisposableHandle _languageChanged;
    DisposableHandle _tablesRead;
    Label* _label = nullptr;
    SdfLabel* _sdfText = nullptr;
    std::string _shown;
    bool _dirty = false;
};

/// Shows an integer, long or float property as minutes and seconds ("02:05"); any other property as "00:00". The
/// text goes to the plain label, or to the distance-field label when there is no plain one.
class TimeBinding : public Components::BaseBinding<> {
public:
    TimeBinding() = default;
    TimeBinding(const TimeBinding& other) : BaseBinding(other) {}
    TimeBinding& operator=(const TimeBinding&) = delete;

    const std::string& Shown() const { return _shown; }

    REFLECT_CLASS(TimeBinding, (Components::BaseBinding<>), (), (), ())

protected:
    void Awake() override;
    void OnValueUpdated() override;

private:
    void Show();

    Label* _text = nullptr;
    SdfLabel* _sdfText = nullptr;
    std::string _shown;
};

/// Makes both components known to templates.
void RegisterLocalizationTypes();

}  // namespace Mitosa::Core::Localization::Bindings
