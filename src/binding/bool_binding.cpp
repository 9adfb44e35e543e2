/*
 * Awake parses the reference numbers, and Bind adds a subscription to a list's count, so that size
 * changes reach the same handler as value changes. That handler runs Decide, which picks a rule by
 * the property's type, then applies Invert, stores the result and notifies the subclass if it
 * differs from the stored one. Number rules compare with the parsed references, while text rules
 * use RefValue as written.
 */
#include "binding/bool_binding.h"

#include <algorithm>
#include <cmath>

#include "binding/list_property.h"
#include "binding/properties.h"
#include "engine/base/text.h"
#include "foundation/util/math_tools.h"

namespace Mitosa::Core::Bindings::Components {

namespace {

std::vector<double> ParseReferences(std::string_view text) {
    std::vector<double> numbers;
    for (const std::string& piece : Split(text, ", ")) {
        // A piece that is no number still takes its place in the list, so the positions that
        // InRange reads do not shift: "x 5" gives the range 0 to 5.
        numbers.push_back(ParseNumber(piece, NumberStyle::Any).value_or(0.0));
    }
    return numbers;
}

}  // namespace

void BoolBinding::Awake() {
    // Read ahead of the base's Awake, so that a decision made during it would already find the
    // numbers.
    _references = ParseReferences(RefValue);
    BaseBinding::Awake();
}

void BoolBinding::Bind(bool total) {
    BaseBinding::Bind(total);
    if (auto* list = dynamic_cast<Binding::ICountOfListProperty*>(Property())) {
        _countChanged = list->OnCountChanged().Subscribe([this] { OnPropertyValueUpdated(); });
    }
}

void BoolBinding::Unbind(bool total) {
    // The handler captures this object, so the subscription ends with the binding and is made anew
    // by the next Bind.
    _countChanged.Dispose();
    _countChanged = {};
    BaseBinding::Unbind(total);
}

void BoolBinding::OnPropertyValueUpdated() {
    std::optional<bool> decision = Decide();
    // Without a decision the previous result stays in place and the subclass hears nothing.
    if (!decision) return;
    if (Invert) decision = !*decision;
    // Before the first decision the stored result is empty, which differs from false as well as
    // from true, so a first "no" gets through too.
    if (decision == _result) return;
    _result = decision;
    OnValueUpdated();
}

std::optional<bool> BoolBinding::Decide() const {
    using namespace Binding;
    IProperty* property = Property();
    if (!property) return std::nullopt;
    if (auto* value = dynamic_cast<BoolProperty*>(property)) return value->Value();
    if (auto* text = dynamic_cast<StringProperty*>(property)) return TextRule(text->Value());
    if (auto* number = dynamic_cast<IntProperty*>(property)) return NumberRule(number->Value());
    if (auto* number = dynamic_cast<LongProperty*>(property)) return NumberRule(static_cast<double>(number->Value()));
    if (auto* list = dynamic_cast<ICountOfListProperty*>(property)) return NumberRule(list->Count());
    if (auto* number = dynamic_cast<FloatProperty*>(property)) return NumberRule(number->Value());
    if (CheckType == CheckTypeEnum::EmptyNull) return property->IsEmpty();
    return std::nullopt;
}

bool BoolBinding::TextRule(const std::optional<std::string>& text) const {
    switch (CheckType) {
        case CheckTypeEnum::Boolean: {
            // An absent text says no; the empty text says yes, as any text that is not a spelled-out no.
            if (!text) return false;
            const std::string lower = ToLower(*text);
            return lower != "n" && lower != "0" && lower != "-" && lower != "false";
        }
        case CheckTypeEnum::Equal:
            // The whole of RefValue is compared here: "1, 2" matches only that exact text, not "1"
            // or "2".
            return text && *text == RefValue;
        case CheckTypeEnum::Greater:
            return text && CompareCulture(*text, RefValue) > 0;
        case CheckTypeEnum::Less:
            return text && CompareCulture(*text, RefValue) < 0;
        case CheckTypeEnum::InRange:
        case CheckTypeEnum::EmptyNull:
            return !text || text->empty();
    }
    return false;
}

bool BoolBinding::NumberRule(double x) const {
    const double epsilon = Tools::Mathd::Epsilon();
    // One matching reference is enough. With references 3 and 7, the value 5 passes both Greater
    // (above 3) and Less (below 7); with no references these tests give false.
    const auto any = [&](auto test) { return std::any_of(_references.begin(), _references.end(), test); };
    switch (CheckType) {
        case CheckTypeEnum::Boolean:
            return std::abs(x) > epsilon;
        case CheckTypeEnum::Equal:
            return any([&](double r) { return std::abs(x - r) <= epsilon; });
        case CheckTypeEnum::Greater:
            return any([&](double r) { return r + epsilon < x; });
        case CheckTypeEnum::Less:
            return any([&](double r) { return x < r - epsilon; });
        case CheckTypeEnum::InRange: {
            double lo = 0;
            double hi = 0;
            // The two bounds may come in either order, so "10, 2" accepts 2 to 10, ends included.
            // With fewer than two references the range is 0 to 0.
            if (_references.size() >= 2) {
                lo = std::min(_references[0], _references[1]);
                hi = std::max(_references[0], _references[1]);
            }
            return lo - epsilon <= x && x <= hi + epsilon;
        }
        case CheckTypeEnum::EmptyNull:
            return std::abs(x) <= epsilon;
    }
    return false;
}

}  // namespace Mitosa::Core::Bindings::Components
