// Pulls a panel's anchors toward the screen's safe area, fully or along one axis.
#pragma once

#include <cstdint>

#include "binding/base_binding.h"
#include "binding/properties.h"
#include "engine/base/enum.h"
#include "engine/base/math.h"

namespace Mitosa::UI {

enum class SafeAreaModeEnum : std::int32_t {
    Disabled = -1,
    FullScale = 0,
    VerticalScale = 1,
    HorizontalScale = 2,
    Custom = 3,
};
REFLECT_ENUM(SafeAreaModeEnum, Disabled, FullScale, VerticalScale, HorizontalScale, Custom)

/// Follows a safe-area rectangle (a screen model's `SafeArea`). A weight of 1 moves an edge onto the safe area's
/// edge and 0 leaves it at the template's anchor; weights are held to 0..1. The anchors are written once per
/// change, in the frame after it; a rectangle of no height (nothing known yet) changes nothing.
class SafeAreaBinding : public ::Mitosa::Core::Bindings::Components::BaseBinding<Binding::RectProperty> {
public:
    SafeAreaBinding() = default;
    SafeAreaBinding(const SafeAreaBinding& other)
        : BaseBinding(other),
          Mode(other.Mode),
          Top(other.Top),
          Bottom(other.Bottom),
          Left(other.Left),
          Right(other.Right) {}

    SafeAreaModeEnum Mode = SafeAreaModeEnum::FullScale;
    float Top = 1.0f;
    float Bottom = 1.0f;
    float Left = 1.0f;
    float Right = 1.0f;

    bool IsCustom() const { return Mode == SafeAreaModeEnum::Custom; }
    /// The anchors it will write.
    Vector2 TargetMin() const { return _targetMin; }
    Vector2 TargetMax() const { return _targetMax; }
    /// After the template's values changed while running.
    void Refresh();

    REFLECT_CLASS(SafeAreaBinding, (::Mitosa::Core::Bindings::Components::BaseBinding<Binding::RectProperty>),
                  (Mode, Top, Bottom, Left, Right), (), ())

protected:
    void Awake() override;
    void Update() override;
    void OnValueUpdated() override { UpdateTransform(); }

private:
    void UpdateTransform();

    Vector2 _originMin{0.0f}, _originMax{1.0f};
    Vector2 _targetMin{0.0f}, _targetMax{1.0f};
    bool _updateAnchors = false;
};

}  // namespace Mitosa::UI
