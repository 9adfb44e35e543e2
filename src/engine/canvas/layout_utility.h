// Reads the combined layout sizes of an object.
#pragma once

namespace Mitosa {

class RectTransform;

/// The sizes that the live layout elements on a rectangle's object ask for along an axis (0 across, 1 up): the
/// minimum (0 when none says), the preferred (never below the minimum) and the flexible share (0 when none says).
namespace LayoutUtility {
float MinSize(const RectTransform& rect, int axis);
float PreferredSize(const RectTransform& rect, int axis);
float FlexibleSize(const RectTransform& rect, int axis);
/// A live element or group on the object says it stays out of its parent's layout.
bool IsIgnored(const RectTransform& rect);
}  // namespace LayoutUtility

}  // namespace Mitosa
