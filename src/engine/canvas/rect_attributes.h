// Short attributes that place an object's rectangle in a template.
#pragma once

namespace Mitosa {

/// Gives template objects the attributes that place their `RectTransform`, adding one when the object has none:
///
///     <Object name="Play" anchor="bottom" size="220 82" offset="0 24"/>
///     <Object name="Body" anchor="stretch" inset="24 96 24 24"/>
///
/// - `anchor`: a named place on the parent, which also moves the pivot there so that the rectangle sits inside
///   it: center, top, bottom, left, right, top-left, top-right, bottom-left, bottom-right; or a band along an
///   edge, which it fills along the stretched axis: stretch (the whole parent), stretch-top, stretch-bottom,
///   stretch-middle (the whole width), stretch-left, stretch-right, stretch-center (the whole height). Or numbers: "x
///   y" for one point, "x1 y1 x2 y2" for the lower left and upper right anchors, as fractions of the parent.
/// - `pivot`: "x y", fractions of the rectangle.
/// - `size`: "w h", the size delta (the size itself when the anchors meet, what is added to their span when not).
/// - `offset`: "x y", the anchored position.
/// - `inset`: the margins to the anchors' box, "all", "across up" or "left top right bottom".
/// They are applied in that order, whatever their order in the file.
void RegisterRectAttributes();

}  // namespace Mitosa
