// The plain text label of the canvas.
#pragma once

#include "engine/canvas/text_graphic.h"

namespace Mitosa {

/// A plain label: text in one colour with the markup tags when `RichText` is on. It is a kind of its own, so
/// that what looks for a plain label does not find a distance-field one on the same object.
class Label : public TextGraphic {
public:
    REFLECT_CLASS(Label, (TextGraphic), (), (), ())
};

}  // namespace Mitosa
