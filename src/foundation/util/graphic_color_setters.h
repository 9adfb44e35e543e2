// Changing one part of a graphic's colour and keeping the rest.
#pragma once

#include "engine/canvas/graphic.h"

namespace Mitosa::Tools::GraphicColorSetters {

/// Replaces the alpha; red, green and blue stay.
inline void SetAlpha(Graphic& graphic, float alpha) {
    graphic.Tint.A = alpha;
}

/// Replaces red, green and blue; the alpha stays.
inline void SetColorOnly(Graphic& graphic, Color color) {
    graphic.Tint = {color.R, color.G, color.B, graphic.Tint.A};
}

}  // namespace Mitosa::Tools::GraphicColorSetters
