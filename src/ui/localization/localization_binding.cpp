/*
 * Keeps labels in step with string-table entries and with time properties. In
 * `LocalizationBinding`, the events (language, tables read, bound value, arguments) only set
 * `_dirty`; `LateUpdate` then calls `Resolve`, the one place that builds and writes the text. The
 * reference comes from `Key` until a bound property replaces it, and the arguments are properties
 * found on the label's object or its parents. `TimeBinding` has no such delay: it writes its text
 * as soon as the value is updated.
 */
#include "ui/localization/localization_binding.h"

#include <any>

#include "binding/properties.h"
#include "binding/property_kinds.h"
#include "engine/base/text.h"
#include "engine/canvas/label.h"
#include "engine/canvas/sdf_label.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_types.h"
#include "foundation/time/time_controller.h"
#include "ui/localization/legacy_key_localization.h"
#include "ui/localization/localization_extensions.h"
#include "ui/localization/localization_service.h"
#include "ui/localization/time_strings.h"

namespace Mitosa::Core::Localization::Bindings {

namespace {

using Binding::Base::IBindingTarget;
using Binding::Base::IProperty;

/// The property's raw value as a format argument: numbers stay numbers, so "{0:N0}" applies to them.
FormatArg RawValue(const IProperty* property) {
    // No property gives an empty argument, so an argument that was not found can be passed in as
    // it is.
    if (!property) return FormatArg();
    const std::any value = property->ToObject();
    // `any_cast` matches the exact type only, so a value of a type not listed here falls through
    // to the property's text.
    if (const auto* v = std::any_cast<int>(&value)) return *v;
    if (const auto* v = std::any_cast<long long>(&value)) return *v;
    if (const auto* v = std::any_cast<float>(&value)) return *v;
    if (const auto* v = std::any_cast<double>(&value)) return *v;
    if (const auto* v = std::any_cast<bool>(&value)) return *v;
    if (const auto* v = std::any_cast<std::optional<std::string>>(&value)) return FormatArg(*v);
    return FormatArg(property->ToString());
}

LocalizedString ReferenceOf(std::string_view path) {
    // Kept apart because `DispatchPath` would turn an empty path into the table "Common" with an
    // empty entry.
    if (path.empty()) return {};
    auto [table, entry] = LocalizationExtensions::DispatchPath(path);
    return LocalizedString{std::move(table), std::move(entry), {}};
}

}  // namespace

// Copies only the base and the designer's fields. The subscriptions capture the source's `this`,
// and the labels and arguments were found from the source's place in the hierarchy, so the copy
// starts without them and gets its own in `Awake`.
LocalizationBinding::LocalizationBinding(const LocalizationBinding& other)
    : BaseBinding(other),
      Key(other.Key),
      _formatArguments(other._formatArguments),
      _convertArgumentsToValues(other._convertArgumentsToValues),
      _forceUpperCase(other._forceUpperCase),
      _characterLimit(other._characterLimit),
      _characterLimitBegining(other._characterLimitBegining) {}

// Repeats the release done in `OnDestroy`, for an object that is destroyed without it: the
// handlers capture `this` and must not outlive it.
LocalizationBinding::~LocalizationBinding() {
    _languageChanged.Dispose();
    _tablesRead.Dispose();
    UnbindArguments();
}

void LocalizationBinding::Awake() {
    // Set before the base wakes, so a property value that arrives from then on replaces the key's
    // reference and is not overwritten by it.
    _reference = ReferenceOf(Key);
    CaptureArguments();
    _label = Owner().GetComponent<Label>();
    _sdfText = Owner().GetComponent<SdfLabel>();
    _languageChanged =
        LocalizationService::OnLanguageChanged().Subscribe([this](const std::string& code) { Localize(code); });
    // The first language chosen may be the one selected already, which raises no change.
    _tablesRead = LocalizationService::OnInitialize().Subscribe([this] { Localize(); });
    BaseBinding::Awake();
    // Makes the first `LateUpdate` write the text even when no property is bound and no event
    // comes.
    _dirty = true;
}

void LocalizationBinding::OnValueUpdated() {
    // Without a typed property the reference made from `Key` stays in force.
    if (const LocalizedStringProperty* property = TypedProperty()) _reference = property->Value();
    _dirty = true;
}

void LocalizationBinding::OnDestroy() {
    BaseBinding::OnDestroy();
    // Always let go, also while quitting: the language event and the argument properties may outlive this label.
    _languageChanged.Dispose();
    _tablesRead.Dispose();
    UnbindArguments();
}

void LocalizationBinding::CaptureArguments() {
    _arguments.clear();
    for (std::string& name : Split(_formatArguments, ", ")) {
        // Empty pieces take no number: "coins, , level" makes coins {0} and level {1}.
        if (!name.empty()) _arguments.push_back(Argument{std::move(name)});
    }
    if (_arguments.empty()) return;
    std::size_t remaining = _arguments.size();
    // The search goes from the label's own object up to the root, and the nearest target that
    // knows a name wins, because arguments already found are skipped further up.
    for (SceneObject* object = &Owner(); object; object = object->Parent()) {
        IBindingTarget* target = object->GetComponent<IBindingTarget>();
        if (!target) continue;
        std::size_t found = 0;
        for (Argument& argument : _arguments) {
            if (argument.Property) continue;
            if (IProperty* property = target->GetProperty(argument.Name)) {
                argument.Property = property;
                argument.Target = target;
                ++found;
            }
        }
        // With three names, a target that knows one leaves 2 remaining; a parent's target that
        // knows the other two makes `found` equal to `remaining`, which ends the search and starts
        // following the changes.
        if (found == remaining) {
            BindArguments();
            return;
        }
        remaining -= found;
    }
    // Some names are known nowhere: the properties found still format the text, but their changes are not followed.
}

void LocalizationBinding::BindArguments() {
    // Starts from an empty list, so binding again does not leave two subscriptions for one
    // argument.
    UnbindArguments();
    for (const Argument& argument : _arguments) {
        if (argument.Target) {
            // A target's forced update may put other property objects in place, so the pointers
            // are looked up again and not just read again.
            _argumentSubscriptions.push_back(
                argument.Target->SubscribeOnForceUpdateProperties([this] { RebindProperties(); }));
        }
        if (argument.Property) {
            _argumentSubscriptions.push_back(argument.Property->SubscribeOnValueChanged([this] { Localize(); }));
        }
    }
    _dirty = true;
}

void LocalizationBinding::UnbindArguments() {
    for (DisposableHandle& subscription : _argumentSubscriptions) subscription.Dispose();
    _argumentSubscriptions.clear();
}

// Looks the names up again in the targets already found; the hierarchy is not searched again. A
// name the target no longer knows becomes null, which `Resolve` passes on as an empty argument.
// `BindArguments` at the end also marks the text for resolving.
void LocalizationBinding::RebindProperties() {
    UnbindArguments();
    for (Argument& argument : _arguments) {
        if (argument.Target) argument.Property = argument.Target->GetProperty(argument.Name);
    }
    BindArguments();
}

void LocalizationBinding::LateUpdate() {
    if (!_dirty) return;
    // Cleared before `Resolve`, so a change raised while the text is being written stays marked
    // for the next frame.
    _dirty = false;
    Resolve();
}

void LocalizationBinding::Resolve() {
    std::string text;
    if (!_reference.IsEmpty()) {
        // One value for each name, found or not, so that {1} stays the second name even when the
        // first is known nowhere.
        _values.resize(_arguments.size());
        for (std::size_t i = 0; i < _arguments.size(); ++i) {
            const IProperty* property = _arguments[i].Property;
            if (_convertArgumentsToValues) {
                _values[i] = RawValue(property);
            } else {
                _values[i] = property ? FormatArg(property->ToString()) : FormatArg();
            }
        }
        // `_values` takes the place of the reference's own `Arguments`, also when no argument
        // names are given.
        text = LocalizationExtensions::Localized(&_reference, _values);
        // Done before the limit is applied, so the limit counts the text in its final form. The
        // missing-entry text is upper-cased and cut like any other.
        if (_forceUpperCase) text = ToUpper(text);
    }
    // A limit of 0 means no limit. With 5, "Settings" becomes "Setti", or "tings" when the last
    // units are kept.
    if (_characterLimit != 0 && Utf16Length(text) > _characterLimit) {
        text = _characterLimitBegining ? KeepLastUtf16(text, _characterLimit) : KeepFirstUtf16(text, _characterLimit);
    }
    _shown = text;
    if (_label) _label->SetText(text);
    // The move comes last, after `_shown` and the plain label have been given the text.
    if (_sdfText) _sdfText->SetText(std::move(text));
}

void TimeBinding::Awake() {
    // The labels are found before the base wakes, since `OnValueUpdated` writes straight to them.
    _text = Owner().GetComponent<Label>();
    _sdfText = Owner().GetComponent<SdfLabel>();
    BaseBinding::Awake();
}

void TimeBinding::OnValueUpdated() {
    using namespace Binding;
    // Stays 0 for a property of another kind, which gives the "00:00".
    long long seconds = 0;
    if (const auto* integer = dynamic_cast<const IntProperty*>(Property())) {
        seconds = integer->Value();
    } else if (const auto* wide = dynamic_cast<const LongProperty*>(Property())) {
        seconds = wide->Value();
    } else if (const auto* real = dynamic_cast<const FloatProperty*>(Property())) {
        // The `optional` is spelled out because a bare float would pick the `long long` overload,
        // as a standard conversion ranks above one through a constructor, and would miss the
        // handling of NaN and huge values.
        _shown = TimeStringUtils::TimeToMMSS(std::optional<float>(real->Value()));
        Show();
        return;
    }
    _shown = TimeStringUtils::TimeToMMSS(seconds);
    Show();
}

void TimeBinding::Show() {
    if (_text) {
        _text->SetText(_shown);
    } else if (_sdfText) {
        _sdfText->SetText(_shown);
    }
}

// Besides the two components, this registers the kind of the reference property, and the legacy
// marker for templates that still carry it.
void RegisterLocalizationTypes() {
    Binding::Base::PropertyKinds::Current().Register<LocalizedStringProperty>();
    SceneTypes& types = SceneTypes::Current();
    types.RegisterComponent<LocalizationBinding>();
    types.RegisterComponent<TimeBinding>();
    types.RegisterComponent<::Mitosa::Localization::Legacy_KeyLocalization>();
}

}  // namespace Mitosa::Core::Localization::Bindings
