// Turns any value, text, number or list size into a yes or no, and tells its subclass when that flips.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "binding/base_binding.h"
#include "engine/base/enum.h"

namespace Mitosa::Core::Bindings::Components {

enum class CheckTypeEnum : std::uint8_t { Boolean, Equal, Greater, Less, InRange, EmptyNull };
REFLECT_ENUM(CheckTypeEnum, Boolean, Equal, Greater, Less, InRange, EmptyNull)

/// Accepts a property of any kind. A bool property gives its value; a text, a number or a list's size is judged by
/// `CheckType` against `RefValue` (numbers separated by commas or spaces, read once when the component wakes; a
/// piece that is no number counts as 0); any other kind only under `EmptyNull`, by whether it is empty. `Invert`
/// negates. The subclass hears the first decision and then only changes of it, through `OnValueUpdated`.
class BoolBinding : public BaseBinding<> {
public:
    BoolBinding() = default;
    /// A copy keeps the designer's settings and decides afresh when it wakes.
    BoolBinding(const BoolBinding& other)
        : BaseBinding(other), CheckType(other.CheckType), RefValue(other.RefValue), Invert(other.Invert) {}
    BoolBinding& operator=(const BoolBinding&) = delete;
    ~BoolBinding() override { _countChanged.Dispose(); }

    CheckTypeEnum CheckType = CheckTypeEnum::Boolean;
    std::string RefValue = "0";
    bool Invert = false;

    /// The decision; false before the first one.
    bool BoolValue() const { return _result.value_or(false); }
    bool HasDecision() const { return _result.has_value(); }
    const std::vector<double>& ReferenceNumbers() const { return _references; }

    REFLECT_CLASS(BoolBinding, (BaseBinding<>), (CheckType, RefValue, Invert), (), ())

protected:
    void Awake() override;
    void OnPropertyValueUpdated() override;
    void Bind(bool total) override;
    void Unbind(bool total) override;

private:
    std::optional<bool> Decide() const;
    bool TextRule(const std::optional<std::string>& text) const;
    bool NumberRule(double value) const;

    std::vector<double> _references;
    std::optional<bool> _result;
    DisposableHandle _countChanged;
};

}  // namespace Mitosa::Core::Bindings::Components
