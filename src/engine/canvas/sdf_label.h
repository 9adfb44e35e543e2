// The distance-field text label of the canvas, whose font material can be swapped.
#pragma once

#include "engine/canvas/text_graphic.h"

namespace Mitosa {

/// A label drawn from the distance-field glyphs with a font material of its own choosing, so that a screen can
/// give one text a glow or an outline by swapping the material: its font material is the material every graphic
/// has (`SetMaterial`, or `SharedMaterial="Materials/Outline"` in a template), whose text outline goes into the
/// glyphs. A kind of its own beside `Label`: a component that looks for one does not find the other.
class SdfLabel : public TextGraphic {
public:
    REFLECT_CLASS(SdfLabel, (TextGraphic), (), (), ())
};

}  // namespace Mitosa
