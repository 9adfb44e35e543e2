/*
 * Computes anchors from the safe area in pixels and writes them from `Update`. The component's
 * enabled state doubles as its dirty flag: `UpdateTransform` and `Refresh` switch it on, and one
 * `Update` writes the anchors and switches it off again.
 */
#include "ui/widgets/safe_area_binding.h"

#include <algorithm>

#include "engine/canvas/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::UI {

void SafeAreaBinding::Awake() {
    if (const auto* rect = Owner().GetComponent<RectTransform>()) {
        _originMin = _targetMin = rect->AnchorMin();
        _originMax = _targetMax = rect->AnchorMax();
    }
    // Comes before the base call, so that a value delivered during it can switch the component
    // back on.
    SetEnabled(false);
    BaseBinding::Awake();
}

void SafeAreaBinding::Refresh() {
    _updateAnchors = true;
    SetEnabled(true);
}

void SafeAreaBinding::UpdateTransform() {
    const Binding::RectProperty* property = TypedProperty();
    if (!property) return;
    const Rect area = property->Value();
    if (area.Height == 0.0f) return;
    glm::vec4 weights(0.0f);
    switch (Mode) {
        case SafeAreaModeEnum::FullScale:
            weights = {1.0f, 1.0f, 1.0f, 1.0f};
            break;
        case SafeAreaModeEnum::VerticalScale:
            weights = {0.0f, 1.0f, 0.0f, 1.0f};
            break;
        case SafeAreaModeEnum::HorizontalScale:
            weights = {1.0f, 0.0f, 1.0f, 0.0f};
            break;
        case SafeAreaModeEnum::Custom:
            weights = {Left, Bottom, Right, Top};
            break;
        case SafeAreaModeEnum::Disabled:
            break;
    }
    weights = glm::clamp(weights, 0.0f, 1.0f);
    const Screen& screen = Screen::Current();
    const Vector2 size(static_cast<float>(std::max(screen.Width(), 1)),
                       static_cast<float>(std::max(screen.Height(), 1)));
    const Vector2 min = area.Min() / size;
    const Vector2 max = area.Max() / size;
    // Starts from the template's anchors, not the current ones, so repeated updates do not add up.
    // A left edge at 50 on a width of 1000 gives 0.05; from an anchor of 0, weight 0.5 then gives
    // 0.025.
    _targetMin = _originMin + Vector2(weights.x, weights.y) * (min - _originMin);
    _targetMax.x = _originMax.x + weights.z * (max.x - _originMax.x);
    _targetMax.y = _originMax.y + weights.w * (max.y - _originMax.y);
    SetEnabled(true);
}

void SafeAreaBinding::Update() {
    if (_updateAnchors) {
        _updateAnchors = false;
        UpdateTransform();
    }
    if (auto* rect = Owner().GetComponent<RectTransform>()) rect->SetAnchors(_targetMin, _targetMax);
    // Comes last, because `UpdateTransform` above switches the component on.
    SetEnabled(false);
}

}  // namespace Mitosa::UI
