// Text drawn in the world, such as a player's name on a cell.
#pragma once

#include <string>

#include "engine/render/renderer.h"
#include "engine/render/text/text_block.h"

namespace Mitosa {

/// Sets `Text` around its object's position in world units and draws it in `Tint`. With a zero `Area` the text is
/// open on every side: one line per paragraph, placed by the alignments on the origin (centred by default).
/// With an area (centred on the origin) it wraps to its width and keeps to its height as `Overflow` says. The
/// text is set again only in a frame after one of the fields changed.
class TextRenderer : public Renderer {
public:
    std::string Text;
    float FontSize = 1.0f;
    bool Bold = false;
    bool RichText = true;
    HorizontalAlignment Horizontal = HorizontalAlignment::Center;
    VerticalAlignment Vertical = VerticalAlignment::Middle;
    TextOverflow Overflow = TextOverflow::Overflow;
    /// World units; zero for none.
    Vector2 Area{0.0f};
    /// In ems. The "_OutlineWidth" and "_OutlineColor" of its material or property block stand over these two.
    float OutlineWidth = 0.0f;
    Color OutlineColour = Color::Black();

    /// The text as set for the fields as they are now.
    const TextLayout& Layout() const;
    int ShapeCount() const { return _block.ShapeCount(); }

    bool LocalBounds(Rect& bounds) const override;
    void Emit(const glm::mat4& toWorld, DrawList& list) const override;

    REFLECT_CLASS(TextRenderer, (Renderer),
                  (Text, FontSize, Bold, RichText, Horizontal, Vertical, Overflow, Area, OutlineWidth, OutlineColour),
                  (), ())

private:
    mutable TextBlock _block;
};

}  // namespace Mitosa
