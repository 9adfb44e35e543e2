/*
 * Applies property values to an object's anchors, position, size, rotation and scale, and for some
 * bindings carries the geometry back into the property. The rectangle bindings supply Write and
 * Read to their shared base, whose `_changing` flag keeps a write and a report from triggering
 * each other. The others act on the object directly when a value arrives. State that a first value
 * depends on, such as padding, rows or the original scale, is set up before the base Awake runs.
 */
#include "binding/widgets/transform_bindings.h"

#include "engine/base/log.h"
#include "engine/base/text.h"

namespace Mitosa::Core::Bindings::Components {

using namespace Binding;

namespace {

/// A squared length below this counts as a zero scale.
constexpr float kZeroScaleSquared = 0.00001f * 0.00001f;

// World rotation is the parent's rotation times the local one, so the parent's inverse is applied
// on the left. An object without a parent takes the rotation as it is.
void SetWorldRotation(SceneObject& object, Quaternion rotation) {
    const SceneObject* parent = object.Parent();
    object.SetLocalRotation(parent ? glm::inverse(parent->WorldRotation()) * rotation : rotation);
}

}  // namespace

void AnchoredAxisPositionBinding::Capture(RectTransform& rect) {
    _anchorMin = rect.AnchorMin();
    _anchorMax = rect.AnchorMax();
    _sizeDelta = rect.SizeDelta();
}

void AnchoredAxisPositionBinding::Show(RectTransform& rect, FloatProperty& property) {
    const int axis = Axis == AxisEnum::Horizontal ? 0 : 1;
    Vector2 min = _anchorMin;
    Vector2 max = _anchorMax;
    // Min and max meet at one point on this axis: 0.25 puts both a quarter of the way along the
    // parent. The other axis keeps its captured anchors.
    min[axis] = max[axis] = property.Value();
    rect.SetAnchors(min, max);
    // Written after the anchors, so the captured size is what remains whatever moving them did.
    rect.SetSizeDelta(_sizeDelta);
}

void PositionBinding::Write(RectTransform& rect, const Vector2& value) {
    if (Mode == PositionControlMode::AnchoredPosition) {
        rect.SetAnchoredPosition(value);
    } else {
        // The rectangle owns the object's local x and y, so the move goes through its anchored position.
        SceneObject& object = rect.Owner();
        const SceneObject* parent = object.Parent();
        const Vector3 world(value, 0.0f);
        const Vector3 local = parent ? Vector3(glm::inverse(parent->LocalToWorld()) * Vector4(world, 1.0f)) : world;
        // Only the difference is added, which avoids working out where the anchors lie. With an
        // unrotated, unscaled parent at x 100, a world x of 150 is local 50; from local 20 the
        // anchored x grows by 30.
        rect.SetAnchoredPosition(rect.AnchoredPosition() + Vector2(local - object.LocalPosition()));
    }
}

std::optional<Vector2> PositionBinding::Read(const RectTransform& rect) const {
    if (Mode == PositionControlMode::AnchoredPosition) return rect.AnchoredPosition();
    return Vector2(rect.Owner().WorldPosition());
}

// In a parent 800 wide, 0.25 becomes an anchored x of 200, and Read turns 200 back into 0.25. The
// other coordinate is kept, and without a parent rectangle nothing is written.
void PositionPhasedBinding::Write(RectTransform& rect, const float& value) {
    const RectTransform* parent = rect.ParentRect();
    if (!parent) return;
    Vector2 position = rect.AnchoredPosition();
    position[Axis()] = parent->Size()[Axis()] * value;
    rect.SetAnchoredPosition(position);
}

std::optional<float> PositionPhasedBinding::Read(const RectTransform& rect) const {
    const RectTransform* parent = rect.ParentRect();
    // A parent of no size holds no fraction: the property keeps what it has.
    if (!parent || parent->Size()[Axis()] == 0) return std::nullopt;
    return rect.AnchoredPosition()[Axis()] / parent->Size()[Axis()];
}

void RectSizeBinding::Awake() {
    // The first value is not applied: the element's size wins and is written into the property.
    _changing = true;
    // Calls the widget base directly, skipping the reporting base's own Awake. Report does nothing
    // while `_changing` is set, so it has to wait until the flag is cleared.
    WidgetBase::Awake();
    _changing = false;
    Report();
}

// Padding is counted in cells and added before scaling. With cells of 100 by 50 and padding 1 3 2
// 4, the value (2, -1) gives x = 100 * (2 + 3) = 500 and y = 50 * (-1 - 2) = -150. A coordinate of
// exactly zero gets no padding.
Vector3 PositionCellStepBinding::Place(Vector2 value, Vector2 cellSize, const int (&padding)[4]) {
    const auto step = [](float v, int towardsNegative, int towardsPositive) {
        if (v > 0) return v + static_cast<float>(towardsPositive);
        if (v < 0) return v - static_cast<float>(towardsNegative);
        return 0.0f;
    };
    // Padding reads left, right, top, bottom.
    return {cellSize.x * step(value.x, padding[0], padding[1]), cellSize.y * step(value.y, padding[2], padding[3]),
            0.0f};
}

void PositionCellStepBinding::Awake() {
    const std::vector<std::string> pieces = SplitNames(InnerPadding);
    bool good = pieces.size() == 4;
    for (std::size_t i = 0; good && i < 4; ++i) {
        const std::optional<long long> number = ParseInteger(pieces[i]);
        // The range is tested before the narrowing to int below, so the cast cannot lose digits.
        good = number && *number >= -100000 && *number <= 100000;
        if (good) _padding[i] = static_cast<int>(*number);
    }
    if (!good) {
        Log::Error("{}: InnerPadding \"{}\" is not four whole numbers", GetFullPath(), InnerPadding);
        // Pieces ahead of the bad one may already be stored, so all four sides are cleared rather
        // than leaving a partial padding.
        for (int& side : _padding) side = 0;
    }
    BaseBinding::Awake();
}

void PositionCellStepBinding::OnValueUpdated() {
    if (const Vector2Property* property = TypedProperty()) {
        Owner().SetLocalPosition(Place(property->Value(), CellSize, _padding));
    }
}

void RotationAxisBinding::OnValueUpdated() {
    const FloatProperty* property = TypedProperty();
    if (!property) return;
    float value = property->Value();
    float angle = 0;
    if (PhasedInput) {
        if (Invert) value = 1.0f - value;
        // With angles 0 to 90 and `Invert`, 0.25 becomes 0.75 and then 67.5 degrees. Values
        // outside 0..1 stop at an end. AngleEnd may be below AngleBegin, which turns the other
        // way.
        angle = AngleBegin + Clamp01(value) * (AngleEnd - AngleBegin);
    } else {
        angle = Invert ? -value : value;
    }
    SceneObject& object = Owner();
    Vector3 euler = ToEuler(object.WorldRotation());
    euler[static_cast<int>(Axis)] = angle;
    if (Local) {
        object.SetLocalRotation(FromEuler(euler));
    } else {
        SetWorldRotation(object, FromEuler(euler));
    }
}

void RotationBinding::OnValueUpdated() {
    const QuaternionProperty* property = TypedProperty();
    if (!property) return;
    const Quaternion value = property->Value();
    const float length = glm::length(value);
    // Normalised by hand so that a zero, infinite or NaN length never reaches the division; those
    // give the zero rotation instead.
    SetWorldRotation(Owner(), length > 0 && std::isfinite(length) ? value / length : RotationZ(0.0f));
}

void ScaleBinding::OnValueUpdated() {
    Vector2Property* property = TypedProperty();
    if (!property) return;
    SceneObject& object = Owner();
    if (!_firstValueDone) {
        // Set before the property is written below, because that write re-enters this handler and
        // would otherwise take the first-value branch again.
        _firstValueDone = true;
        // The test is on squared length, so tiny values count as zero too: (0.000001, 0) does,
        // (0.001, 0) does not.
        const bool zero = SqrMagnitude(property->Value()) < kZeroScaleSquared;
        if (WriteBack == WriteBackPolicyEnum::OnBindAlways ||
            (WriteBack == WriteBackPolicyEnum::OnBindIfZero && zero)) {
            // Comes straight back through this handler, which then finds the scale already there.
            property->SetValue(Vector2(object.LocalScale()));
            return;
        }
    }
    const Vector2 value = property->Value();
    const Vector3 scale = object.LocalScale();
    // An equal scale is not written again. Depth is not part of the value, so z keeps what the
    // object has.
    if (value.x != scale.x || value.y != scale.y) object.SetLocalScale(Vector3(value, scale.z));
}

void ScaleBinding::Awake() {
    // Cleared ahead of the base Awake, so the write-back policy applies to the first value after
    // each waking, including one delivered during it.
    _firstValueDone = false;
    BaseBinding::Awake();
}

void ScaleIntBinding::Awake() {
    _rows = ParseValueRows<Vector3>(_elements, GetFullPath());
    // Read before any value is applied; later the object's scale may already be one from the rows.
    _default = Owner().LocalScale();
    BaseBinding::Awake();
}

void ScaleIntBinding::OnValueUpdated() {
    const IntProperty* property = TypedProperty();
    if (!property) return;
    if (const Vector3* scale = LookupRow(_rows, property->Value(), _useBoundaryValues, &_default)) {
        Owner().SetLocalScale(*scale);
    }
}

// The report follows the base call, and without a property of the right type it does nothing.
void TransformBinding::Awake() {
    BaseBinding::Awake();
    Report();
}

void TransformBinding::OnForceUpdate() {
    BaseBinding::OnForceUpdate();
    Report();
}

void TransformBinding::Report() {
    // The property receives a handle to the object, not a copy of its geometry.
    if (TransformProperty* property = TypedProperty()) property->SetValue(Handle<SceneObject>(Owner()));
}

}  // namespace Mitosa::Core::Bindings::Components
