// The distance-field text label of the canvas, whose font material can be swapped.
#pragma once

#include <string>

#include "engine/canvas/text_graphic.h"

namespace Mitosa {

/// A label drawn from the distance-field glyphs with a font material of its own choosing, so that a screen can
/// give one text a glow or an outline by swapping the material. `FontMaterial` names the material; until the
/// renderer draws by material it is only kept, and the text is drawn with the default one. A kind of its
/// own beside `Label`: a component that looks for one does not find the other.
class SdfLabel : public TextGraphic {
public:
    std::string FontMaterial;

    REFLECT_CLASS(SdfLabel, (TextGraphic), (FontMaterial), (), ())
};

}  // namespace Mitosa
