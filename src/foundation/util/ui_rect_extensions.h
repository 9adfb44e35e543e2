// Sizing user-interface rectangles about their pivot, and stretching them over their parent.
#pragma once

#include "engine/base/math.h"

namespace Mitosa {
class RectTransform;
}

namespace Mitosa::Tools::UIRectExtensions {

float GetWidth(const RectTransform& rect);
float GetHeight(const RectTransform& rect);
Vector2 GetSize(const RectTransform& rect);

/// Resizes about the pivot: the lower left corner moves out by the growth times the pivot, the upper right by the
/// growth times the rest, so the pivot stays where it is.
void SetSize(RectTransform& rect, Vector2 newSize);
void SetWidth(RectTransform& rect, float width);
void SetHeight(RectTransform& rect, float height);

/// Fills the parent exactly: anchors over all of it, no margin, no offset, unit scale.
void Stretch(RectTransform& rect);

/// Lays out at once from the nearest layout object on the rectangle's object or above it; nothing when none.
void RebuildNearestLayout(RectTransform& rect);

}  // namespace Mitosa::Tools::UIRectExtensions
