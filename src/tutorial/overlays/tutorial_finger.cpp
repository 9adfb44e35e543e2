/*
 * Places a hand beside a rectangle, turns it to point at that rectangle and slides it to and fro.
 * The current finger and the direction its graphic faces live in one service slot, so the
 * orientation is shared by all fingers and outlasts each of them. Friction does the work: it
 * measures the finger, derives both ends of the slide from the target's edge, then rotates, places
 * and animates the object.
 */
#include "tutorial/overlays/tutorial_finger.h"

#include <cmath>

#include "engine/base/services.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "tutorial/overlays/canvas_order.h"

namespace Mitosa::Tutorial {

namespace {

struct FingerSlot {
    Handle<TutorialFinger> Finger;
    Vector2 Orientation{1.0f, 0.0f};
};

/// The unit step away from the target for the side the finger stands on.
Vector3 AwayFrom(TutorialFinger::Side side) {
    switch (side) {
        case TutorialFinger::Side::Up:
            return {0.0f, 1.0f, 0.0f};
        case TutorialFinger::Side::Down:
            return {0.0f, -1.0f, 0.0f};
        case TutorialFinger::Side::Left:
            return {-1.0f, 0.0f, 0.0f};
        case TutorialFinger::Side::Right:
            return {1.0f, 0.0f, 0.0f};
    }
    // Reached only by a value outside the enum, which is treated as Up; EdgeMiddle falls back the
    // same way, so direction and edge still match.
    return {0.0f, 1.0f, 0.0f};
}

/// The middle of the target's edge that faces the finger; corners are lower left, upper left, upper right, lower
/// right.
Vector3 EdgeMiddle(const std::array<Vector3, 4>& corners, TutorialFinger::Side side) {
    switch (side) {
        case TutorialFinger::Side::Up:
            return (corners[1] + corners[2]) * 0.5f;
        case TutorialFinger::Side::Down:
            return (corners[0] + corners[3]) * 0.5f;
        case TutorialFinger::Side::Left:
            return (corners[0] + corners[1]) * 0.5f;
        case TutorialFinger::Side::Right:
            return (corners[2] + corners[3]) * 0.5f;
    }
    return (corners[1] + corners[2]) * 0.5f;
}

// Gives the turn from one direction to the other, counter-clockwise positive, between -180 and
// 180. From (1, 0) to (0, -1) the cross product is -1 and the dot product 0, which gives -90.
// Neither vector needs unit length.
float SignedAngleDegrees(Vector2 from, Vector2 to) {
    const float cross = from.x * to.y - from.y * to.x;
    const float dot = from.x * to.x + from.y * to.y;
    return glm::degrees(std::atan2(cross, dot));
}

}  // namespace

TutorialFinger* TutorialFinger::Instance() {
    return Services::Get<FingerSlot>().Finger.Get();
}

Vector2 TutorialFinger::GraphicsOrientation() {
    return Services::Get<FingerSlot>().Orientation;
}

void TutorialFinger::SetGraphicsOrientation(Vector2 orientation) {
    Services::Get<FingerSlot>().Orientation = orientation;
}

void TutorialFinger::Awake() {
    Services::Get<FingerSlot>().Finger = this;
    Measure();
    Owner().SetActive(false);
}

// Takes the extents of the world corners along x and y and keeps the larger, so 2 by 3 and 3 by 2
// both give 3. Without a rectangle the previous value stays, which is 0 at first.
void TutorialFinger::Measure() {
    const RectTransform* rect = RectTransform::Of(Owner());
    if (!rect) return;
    const std::array<Vector3, 4> corners = rect->WorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector3& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    _maxDimension = std::max(maxX - minX, maxY - minY);
}

void TutorialFinger::OnDestroy() {
    // The tween moves this object, so it must not outlive it.
    _tweener.Kill();
}

void TutorialFinger::Hide() {
    Owner().SetActive(false);
}

void TutorialFinger::SetSortingOrder(int order) {
    SetCanvasSortingOrder(&Owner(), order);
}

void TutorialFinger::Friction(const RectTransform& otherRect, Side side) {
    Owner().SetActive(true);
    // Measured again: the canvas may have been scaled to its screen since the finger was made.
    Measure();
    const Vector3 edge = EdgeMiddle(otherRect.WorldCorners(), side);
    const Vector3 away = AwayFrom(side);
    // For side Up, an edge at y = 10 and a finger measuring 4, the slide starts at 10 + 1.5 * 4 =
    // 16 and ends at 10 + 0.5 * 4 = 12.
    const Vector3 first = edge + away * (kFarDistance * _maxDimension);
    const Vector3 end = edge + away * (kNearDistance * _maxDimension);
    // The hand points opposite to the side it stands on: above the target it points down, a turn
    // of -90 degrees from the default orientation.
    const Vector2 pointing(-away.x, -away.y);
    Owner().SetLocalRotation(RotationZ(SignedAngleDegrees(GraphicsOrientation(), pointing)));
    // The old slide ends before the finger is placed, as two tweens would otherwise compete for
    // its position.
    _tweener.Kill();
    Owner().SetWorldPosition(first);
    _tweener = Tweens::Current().MoveTo(Owner(), end, kSlideSeconds);
    _tweener.SetEase(Ease::InSine).SetLoops(-1, true);
}

void ShowFingerBeside(SceneObject* target, TutorialFinger::Side side) {
    TutorialFinger* finger = TutorialFinger::Instance();
    const RectTransform* rect = target ? RectTransform::Of(*target) : nullptr;
    // A target without a rectangle leaves the finger as it was, neither moved nor hidden.
    if (finger && rect) finger->Friction(*rect, side);
}

void HideFinger() {
    if (TutorialFinger* finger = TutorialFinger::Instance()) finger->Hide();
}

}  // namespace Mitosa::Tutorial
