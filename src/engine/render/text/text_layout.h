// Sets text in lines: fonts per character, kerning, wrapping, alignment, overflow; and writes it as quads.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/enum.h"
#include "engine/base/math.h"
#include "engine/render/text/glyph_atlas.h"
#include "engine/render/text/rich_text.h"

namespace Mitosa {

struct DrawList;

enum class HorizontalAlignment : std::uint8_t { Left, Center, Right };
REFLECT_ENUM(HorizontalAlignment, Left, Center, Right)

enum class VerticalAlignment : std::uint8_t { Top, Middle, Bottom };
REFLECT_ENUM(VerticalAlignment, Top, Middle, Bottom)

enum class TextOverflow : std::uint8_t {
    /// Lines run past the area.
    Overflow,
    /// What does not fit is left out.
    Truncate,
    /// What does not fit is left out, and the last line shown ends in "…", in the style of the character it follows.
    Ellipsis,
};
REFLECT_ENUM(TextOverflow, Overflow, Truncate, Ellipsis)

/// How text is set. Sizes are in the units of the space it is drawn in (canvas pixels, or world units).
struct TextSettings {
    float FontSize = 24.0f;
    FontStyle Style = FontStyle::Regular;
    Color Colour = Color::White();
    /// Reads the markup tags; without it the text is shown as written.
    bool RichText = true;
    /// Breaks lines at spaces (or inside a word too long for a line) to keep within the area's width.
    bool Wrap = true;
    HorizontalAlignment Horizontal = HorizontalAlignment::Left;
    VerticalAlignment Vertical = VerticalAlignment::Top;
    TextOverflow Overflow = TextOverflow::Overflow;
    /// Multiplies the distance between lines.
    float LineSpacing = 1.0f;
    /// Around each glyph, in ems; at most `GlyphAtlas::kFieldReach`.
    float OutlineWidth = 0.0f;
    Color OutlineColour = Color::Black();

    bool operator==(const TextSettings&) const = default;
};

/// A glyph set in place: its pen position on the baseline and its font size. A character that no face has is
/// drawn as a hollow box (`Missing`).
struct SetGlyph {
    Vector2 Pen{0.0f};
    float Size = 0;
    GlyphKey Key;
    Color32 Colour;
    bool Missing = false;
    bool FakeBold = false;
    bool FakeItalic = false;
};

/// A line as set: its glyphs in `Glyphs()`, its left end and width, and its baseline.
struct TextLine {
    std::uint32_t First = 0;
    std::uint32_t Count = 0;
    float X = 0;
    float Width = 0;
    float Baseline = 0;
};

/// The text set inside an area. An infinite width or height leaves that side open: the text then aligns to the
/// area's X (or Y) as a point, so a centred name on an area of {0, 0, ∞, ∞} is centred on the origin. Setting
/// is the costly part and runs only in `Shape`; `Emit` looks glyph places up again only when some were not yet
/// baked or the glyph atlas cleared a page, so a steady frame writes quads and nothing else.
class TextLayout {
public:
    static constexpr char32_t kEllipsis = 0x2026;
    /// The slant of an italic that its face lacks.
    static constexpr float kFakeItalicSlant = 0.2f;
    /// How much a bold that its face lacks thickens, in ems.
    static constexpr float kFakeBoldWidth = 0.025f;

    void Shape(std::string_view text, const TextSettings& settings, const Rect& area);
    /// The size that text takes when its lines may be `maxWidth` wide (infinite for one line per paragraph).
    static Vector2 Measure(std::string_view text, const TextSettings& settings, float maxWidth);

    /// The box of the set lines, in the area's space.
    const Rect& Bounds() const { return _bounds; }
    Vector2 Size() const { return _bounds.Size(); }
    std::span<const SetGlyph> Glyphs() const { return _glyphs; }
    std::span<const TextLine> Lines() const { return _lines; }
    /// Whether some of the text was left out to fit.
    bool Truncated() const { return _truncated; }

    /// Writes outlines first, then the glyphs over them, placed by `toWorld`, each glyph's colour times `tint`,
    /// cut to `clip` (an upright world rectangle) when one is given.
    void Emit(const glm::mat4& toWorld, Color tint, DrawList& list, const Rect* clip = nullptr) const;
    /// Whether every glyph was drawn from its place in the last `Emit`.
    bool Complete() const { return _complete; }

private:
    struct Item {
        char32_t Code;
        float Advance;
        float Size;
        Color32 Colour;
        FontStyle Style;
        std::optional<GlyphChoice> Choice;
        bool Space;
        bool Break;
    };
    struct Row {
        std::uint32_t First, End;
        bool Ellipsis;
        /// The ellipsis that ends the row, when it has one.
        Item Mark{};
    };

    void Collect(const TextSettings& settings);
    void BreakLines(float width);
    void FitArea(const TextSettings& settings, const Rect& area);
    /// Cuts characters from the row's end, and the spaces before the cut, until the rest and its ellipsis fit.
    void EndWithEllipsis(Row& row, float width) const;
    /// The ellipsis in the style of `after`, or of the text's start when it follows nothing.
    Item EllipsisAfter(const Item* after) const;
    void Place(const TextSettings& settings, const Rect& area);
    float RowWidth(std::uint32_t first, std::uint32_t end) const;
    void ResolvePlaces() const;

    std::vector<StyledCharacter> _characters;
    std::vector<Item> _items;
    std::vector<Row> _rows;
    /// The style of the text's start, for an ellipsis that follows no character.
    Item _leading{};
    std::vector<SetGlyph> _glyphs;
    std::vector<TextLine> _lines;
    Rect _bounds;
    bool _truncated = false;
    float _outlineWidth = 0;
    Color _outlineColour;

    mutable std::vector<GlyphPlace> _places;
    mutable std::vector<bool> _placed;
    mutable std::uint32_t _placesGeneration = 0;
    mutable std::uint32_t _pagesUsed = 0;
    mutable bool _complete = false;
};

}  // namespace Mitosa
