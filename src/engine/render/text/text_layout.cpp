/*
 * Turns text into positioned glyphs, then writes them as quads. Shape runs the steps in a fixed
 * order: parsed characters become items with advances, items are grouped into rows, rows are cut
 * to the area, and the rows left become glyphs and lines. Each step reads the members that the one
 * before it filled. Emit can then run many times on one shaping; it keeps the atlas places of the
 * glyphs and looks them up again when the atlas generation changes or some were not found. Y grows
 * upward, so lines run from the top towards lower values.
 */
#include "engine/render/text/text_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/render/render_world.h"
#include "engine/render/text/font_library.h"

namespace Mitosa {
namespace {

/// A character that no face has: a hollow box of this advance, width and height in ems, drawn with bars this thick.
constexpr float kBoxAdvance = 0.62f;
constexpr float kBoxWidth = 0.5f;
constexpr float kBoxHeight = 0.7f;
constexpr float kBoxBar = 0.08f;
constexpr float kTabSpaces = 4.0f;
// The edge value of a glyph drawn at its own outline; lower values thicken it.
constexpr std::uint8_t kOutline = 128;
/// Some room for rounding when deciding whether a line fits.
constexpr float kFitSlack = 1e-3f;

// Both are in ems. The defaults apply when there is no primary face, so a text of hollow boxes
// still has line heights.
struct LineMetrics {
    float Ascent = 0.93f;
    float Height = 1.17f;
};

LineMetrics MetricsOf(const FontLibrary& fonts) {
    const FontFace* primary = fonts.Primary();
    if (!primary) return {};
    // Descent is subtracted, so it counts as negative below the baseline: ascent 0.9, descent -0.2
    // and gap 0.1 give a height of 1.2.
    return {primary->Ascent(), primary->Ascent() - primary->Descent() + primary->LineGap()};
}

bool Finite(float value) {
    return std::isfinite(value);
}

/// A size that is not a positive finite number sets nothing.
float UsableSize(float fontSize) {
    return std::isfinite(fontSize) && fontSize > 0 ? fontSize : 0.0f;
}

// Maps a distance outside the outline to a lower edge value, linearly: half of kFieldReach gives
// 128 * 0.5 = 64. The share stops at 0.9, which gives 13, so the result does not reach 0.
std::uint8_t EdgeBelowOutline(float ems) {
    const float share = Clamp(ems / GlyphAtlas::kFieldReach, 0.0f, 0.9f);
    return static_cast<std::uint8_t>(std::lround(kOutline * (1.0f - share)));
}

/// Writes a quad given counter-clockwise from its lower left, cut to `clip` when it crosses the clip's edge. Only a
/// quad that stands upright in the world is cut (its atlas coordinates follow the cut); a slanted or turned one
/// that crosses the edge is written whole.
void AddClipped(DrawList& list, std::array<Vertex, 4> quad, const Rect* clip) {
    if (clip) {
        Vector2 low = quad[0].Position, high = quad[0].Position;
        for (const Vertex& corner : quad) {
            low = glm::min(low, corner.Position);
            high = glm::max(high, corner.Position);
        }
        const Vector2 clipLow = clip->Min(), clipHigh = clip->Max();
        // Drops a quad wholly outside the clip; one that just touches the edge goes on.
        if (high.x < clipLow.x || high.y < clipLow.y || low.x > clipHigh.x || low.y > clipHigh.y) return;
        const bool inside = low.x >= clipLow.x && low.y >= clipLow.y && high.x <= clipHigh.x && high.y <= clipHigh.y;
        // Exact comparison is meant for corners that share a coordinate; any slant or turn makes
        // them differ.
        const bool upright = quad[0].Position.y == quad[1].Position.y && quad[1].Position.x == quad[2].Position.x &&
                             quad[2].Position.y == quad[3].Position.y && quad[3].Position.x == quad[0].Position.x;
        if (!inside && upright) {
            // Copies, because the loop overwrites the corners while still measuring against the
            // uncut ones.
            const Vertex from = quad[0], to = quad[2];
            for (Vertex& corner : quad) {
                for (int axis = 0; axis < 2; ++axis) {
                    const float span = to.Position[axis] - from.Position[axis];
                    // A flat axis would divide by zero, and needs no cut: the test above has
                    // already shown it to lie within the clip.
                    if (span == 0) continue;
                    corner.Position[axis] = Clamp(corner.Position[axis], clipLow[axis], clipHigh[axis]);
                    // The atlas coordinate moves by the same share as the position: a side from x
                    // = 10 to 20 cut at 15 gives t = 0.5, so u from 0.2 to 0.4 now starts at 0.3.
                    const float t = (corner.Position[axis] - from.Position[axis]) / span;
                    corner.Uv[axis] = LerpUnclamped(from.Uv[axis], to.Uv[axis], t);
                }
            }
        }
    }
    list.AddQuad(quad[0], quad[1], quad[2], quad[3]);
}

}  // namespace

Vector2 TextLayout::Measure(std::string_view text, const TextSettings& settings, float maxWidth) {
    TextLayout layout;
    TextSettings measured = settings;
    // With this setting FitArea returns at once, so the size is that of the whole text, whatever
    // the caller's overflow mode.
    measured.Overflow = TextOverflow::Overflow;
    layout.Shape(text, measured, {0, 0, maxWidth, std::numeric_limits<float>::infinity()});
    return layout.Size();
}

void TextLayout::Shape(std::string_view text, const TextSettings& settings, const Rect& area) {
    _truncated = false;
    _outlineWidth =
        std::isfinite(settings.OutlineWidth) ? Clamp(settings.OutlineWidth, 0.0f, GlyphAtlas::kFieldReach) : 0.0f;
    _outlineColour = settings.OutlineColour;
    ParseRichText(text, settings.RichText, settings.FontSize, settings.Style, Color32::From(settings.Colour),
                  _characters);
    Collect(settings);
    BreakLines(settings.Wrap && Finite(area.Width) ? area.Width : std::numeric_limits<float>::infinity());
    FitArea(settings, area);
    Place(settings, area);
    // Places are indexed like the glyphs, so a new set of glyphs needs both arrays reset. Clearing
    // _complete makes the next Emit look them up.
    _places.assign(_glyphs.size(), GlyphPlace{});
    _placed.assign(_glyphs.size(), false);
    _placesGeneration = 0;
    _complete = false;
}

void TextLayout::Collect(const TextSettings& settings) {
    const FontLibrary& fonts = FontLibrary::Current();
    const float fontSize = UsableSize(settings.FontSize);
    _items.clear();
    const Item* previous = nullptr;
    for (const StyledCharacter& character : _characters) {
        Item item{character.Code, 0,    fontSize * character.Size, character.Colour, character.Style, std::nullopt,
                  false,          false};
        if (character.Code == '\n') {
            item.Break = true;
            _items.push_back(item);
            // Kerning must not reach across a line break.
            previous = nullptr;
            continue;
        }
        // These characters give no item, so "\r\n" makes a single break. The previous item is left
        // as it was, and kerning works across the dropped character.
        if (character.Code == '\r' || (character.Code < 0x20 && character.Code != '\t')) continue;
        const bool tab = character.Code == '\t';
        // Spaces are where lines may break, and they get no glyph later. A no-break space (U+00A0)
        // is not among them, so it holds its neighbours together.
        item.Space = tab || character.Code == ' ' || character.Code == 0x3000;
        item.Choice = fonts.Resolve(tab ? U' ' : character.Code, character.Style);
        if (item.Choice) {
            const FontFace& face = fonts.Face(item.Choice->Face);
            item.Advance = face.Advance(item.Choice->Glyph) * item.Size * (tab ? kTabSpaces : 1.0f);
            // Kerning pairs mean something only within one face at one size. The adjustment goes
            // into the item before, so the pen is already right when it reaches this one: -0.05 em
            // at size 20 shortens that advance by 1.
            if (previous && previous->Choice && previous->Choice->Face == item.Choice->Face &&
                previous->Size == item.Size) {
                _items.back().Advance += face.Kerning(previous->Choice->Glyph, item.Choice->Glyph) * item.Size;
            }
        } else {
            // Choice stays empty, which Place later turns into a Missing glyph.
            item.Advance = kBoxAdvance * item.Size;
        }
        _items.push_back(item);
        // Taken after the push, which may move the items in memory; it is read before the next
        // push, so it does not dangle.
        previous = &_items.back();
    }

    // An empty text has no first character, so the style comes from the settings.
    const StyledCharacter first = _characters.empty()
                                      ? StyledCharacter{0, settings.Style, Color32::From(settings.Colour), 1.0f}
                                      : _characters.front();
    _leading = {kEllipsis, 0, fontSize * first.Size, first.Colour, first.Style, std::nullopt, false, false};
}

TextLayout::Item TextLayout::EllipsisAfter(const Item* after) const {
    const FontLibrary& fonts = FontLibrary::Current();
    const Item& style = after ? *after : _leading;
    Item mark{kEllipsis, 0, style.Size, style.Colour, style.Style, fonts.Resolve(kEllipsis, style.Style), false, false};
    // Three full stops where no face has the ellipsis; the advance is theirs together.
    int stops = 1;
    if (!mark.Choice) {
        mark.Code = '.';
        mark.Choice = fonts.Resolve('.', style.Style);
        stops = 3;
    }
    // With a full stop of 0.25 em at size 20, the three take 0.25 * 20 * 3 = 15. Place divides
    // this by three again to set them one by one.
    mark.Advance =
        (mark.Choice ? fonts.Face(mark.Choice->Face).Advance(mark.Choice->Glyph) : kBoxAdvance) * mark.Size * stops;
    return mark;
}

// Fills rows greedily. A row is the half-open range [First, End) of _items; the break itself, or
// the space a line broke at, belongs to no row.
void TextLayout::BreakLines(float width) {
    _rows.clear();
    const auto count = static_cast<std::uint32_t>(_items.size());
    std::uint32_t at = 0;
    while (at < count) {
        const std::uint32_t start = at;
        float pen = 0;
        // The value count means that no space has been seen in this row.
        std::uint32_t lastSpace = count;
        std::uint32_t end = count, next = count;
        for (; at < count; ++at) {
            const Item& item = _items[at];
            if (item.Break) {
                end = at;
                next = at + 1;
                break;
            }
            // A space may hang past the edge, since RowWidth ignores it at a row's end. Requiring
            // at > start keeps at least one item in each such row, so the loop moves on even when
            // the width is zero.
            if (!item.Space && at > start && pen + item.Advance > width + kFitSlack) {
                // Back to the last space when there is one; a word longer than the line breaks where it must.
                if (lastSpace < count) {
                    // For "ab cd" with advances of 12 and a width of 50, d would end at 60. The
                    // row becomes items 0 to 1 and the next one starts at c, item 3.
                    end = lastSpace;
                    next = lastSpace + 1;
                } else {
                    end = next = at;
                }
                break;
            }
            if (item.Space) lastSpace = at;
            pen += item.Advance;
        }
        if (at >= count) end = next = count;
        _rows.push_back({start, end, false});
        // This may step back, as the items after the last space are walked again for the next row.
        at = next;
        // A line that a soft break starts does not begin with the spaces it broke at.
        if (at < count && at > 0 && !_items[at - 1].Break) {
            while (at < count && _items[at].Space) ++at;
        }
    }
    // A break at the very end opens one more, empty line: "a\n" has two rows.
    if (!_items.empty() && _items.back().Break) _rows.push_back({count, count, false});
}

// Leaves out trailing spaces, so centred and right-aligned lines are placed by what is visible.
float TextLayout::RowWidth(std::uint32_t first, std::uint32_t end) const {
    while (end > first && _items[end - 1].Space) --end;
    float width = 0;
    for (std::uint32_t i = first; i < end; ++i) width += _items[i].Advance;
    return width;
}

// Height comes first, since dropping rows decides which row must end in an ellipsis; the width
// pass then fits that ellipsis too.
void TextLayout::FitArea(const TextSettings& settings, const Rect& area) {
    if (settings.Overflow == TextOverflow::Overflow || _rows.empty()) return;
    const LineMetrics metrics = MetricsOf(FontLibrary::Current());
    const bool ellipsis = settings.Overflow == TextOverflow::Ellipsis;

    if (Finite(area.Height)) {
        float used = 0;
        std::size_t kept = 0;
        for (const Row& row : _rows) {
            float size = UsableSize(settings.FontSize);
            for (std::uint32_t i = row.First; i < row.End; ++i) size = std::max(size, _items[i].Size);
            // This must add up as Place does, with the spacing applied to every row but the first.
            // Size 20, height 1.17 and spacing 1.5 give 23.4 for the first row and 35.1 for the
            // second, 58.5 together.
            used += size * metrics.Height * (kept > 0 ? settings.LineSpacing : 1.0f);
            // The first row is kept even when it is taller than the area.
            if (used > area.Height + kFitSlack && kept > 0) break;
            ++kept;
        }
        if (kept < _rows.size()) {
            _rows.resize(kept);
            _truncated = true;
            // Only marks the row; the mark itself is made by EndWithEllipsis in the width pass.
            _rows.back().Ellipsis = ellipsis;
        }
    }
    if (!Finite(area.Width)) {
        // With an open width nothing but trailing spaces is cut before the ellipsis.
        for (Row& row : _rows)
            if (row.Ellipsis) EndWithEllipsis(row, std::numeric_limits<float>::infinity());
        return;
    }
    for (Row& row : _rows) {
        // A marked row goes on even when it fits, because its ellipsis still needs room. An
        // unmarked row that is too wide gets an ellipsis of its own in that mode.
        if (!row.Ellipsis && RowWidth(row.First, row.End) <= area.Width + kFitSlack) continue;
        _truncated = true;
        if (ellipsis) {
            EndWithEllipsis(row, area.Width);
            continue;
        }
        while (row.End > row.First && RowWidth(row.First, row.End) > area.Width + kFitSlack) --row.End;
    }
}

void TextLayout::EndWithEllipsis(Row& row, float width) const {
    // The ellipsis follows the last character kept, never a space, so it lies inside the width it was fitted to.
    std::uint32_t end = row.End;
    while (end > row.First && _items[end - 1].Space) --end;
    float used = RowWidth(row.First, end);
    for (;;) {
        // Made anew after each cut, because its style, and so its advance, follow the character
        // now last.
        row.Mark = EllipsisAfter(end > row.First ? &_items[end - 1] : nullptr);
        // With no characters left the ellipsis stays, even if it is wider than the area.
        if (end == row.First || used + row.Mark.Advance <= width + kFitSlack) break;
        // Takes one character and then any spaces before it. For "ab cd" and an ellipsis, all with
        // advances of 10, in a width of 45: d goes (40 + 10 is too wide), then c and the space,
        // leaving "ab" at 20 + 10.
        do {
            --end;
            used -= _items[end].Advance;
        } while (end > row.First && _items[end - 1].Space);
    }
    row.End = end;
    row.Ellipsis = true;
}

void TextLayout::Place(const TextSettings& settings, const Rect& area) {
    const LineMetrics metrics = MetricsOf(FontLibrary::Current());
    _glyphs.clear();
    _lines.clear();
    const float boxWidth = Finite(area.Width) ? area.Width : 0.0f;
    const float boxHeight = Finite(area.Height) ? area.Height : 0.0f;

    float top = 0;
    float widest = 0;
    for (std::size_t r = 0; r < _rows.size(); ++r) {
        const Row& row = _rows[r];
        float size = UsableSize(settings.FontSize);
        for (std::uint32_t i = row.First; i < row.End; ++i) size = std::max(size, _items[i].Size);
        // Together with the full height taken off after the row, this moves down by height times
        // LineSpacing. The first row has no line above it, so it gets no extra.
        if (r > 0) top -= size * metrics.Height * (settings.LineSpacing - 1.0f);
        TextLine line;
        line.First = static_cast<std::uint32_t>(_glyphs.size());
        line.Baseline = top - size * metrics.Ascent;
        line.Width = RowWidth(row.First, row.End) + (row.Ellipsis ? row.Mark.Advance : 0.0f);
        float pen = 0;
        const auto add = [&](const Item& item) {
            // Spaces move the pen but set no glyph, so glyph indices do not match item indices.
            if (!item.Space) {
                SetGlyph glyph;
                glyph.Pen = {pen, line.Baseline};
                glyph.Size = item.Size;
                glyph.Colour = item.Colour;
                glyph.Missing = !item.Choice;
                if (item.Choice) {
                    glyph.Key = {item.Choice->Face, item.Choice->Glyph};
                    glyph.FakeBold = item.Choice->FakeBold;
                    glyph.FakeItalic = item.Choice->FakeItalic;
                }
                _glyphs.push_back(glyph);
            }
            pen += item.Advance;
        };
        for (std::uint32_t i = row.First; i < row.End; ++i) add(_items[i]);
        if (row.Ellipsis) {
            const int stops = row.Mark.Code == kEllipsis ? 1 : 3;
            Item stop = row.Mark;
            // The mark carries the advance of all its stops, and line.Width has counted it once
            // already.
            stop.Advance /= static_cast<float>(stops);
            for (int i = 0; i < stops; ++i) add(stop);
        }
        line.Count = static_cast<std::uint32_t>(_glyphs.size()) - line.First;
        _lines.push_back(line);
        widest = std::max(widest, line.Width);
        top -= size * metrics.Height;
    }
    const float height = -top;

    // Alignment moves whole lines; the glyphs were set from x = 0 and the top at y = 0.
    float textTop = area.Y + boxHeight;
    // For Y = 0, a box of 100 and a text height of 40, the top lies at 70 and the text ends at 30,
    // with equal room on both sides.
    if (settings.Vertical == VerticalAlignment::Middle) textTop = area.Y + (boxHeight + height) * 0.5f;
    if (settings.Vertical == VerticalAlignment::Bottom) textTop = area.Y + height;
    float left = std::numeric_limits<float>::infinity();
    for (TextLine& line : _lines) {
        float x = area.X;
        if (settings.Horizontal == HorizontalAlignment::Center) x = area.X + (boxWidth - line.Width) * 0.5f;
        if (settings.Horizontal == HorizontalAlignment::Right) x = area.X + boxWidth - line.Width;
        line.X = x;
        line.Baseline += textTop;
        left = std::min(left, x);
        for (std::uint32_t i = line.First; i < line.First + line.Count; ++i) _glyphs[i].Pen += Vector2(x, textTop);
    }
    // Without lines the minimum would still be infinite.
    if (_lines.empty()) left = area.X;
    _bounds = {left, textTop - height, widest, height};
}

// Fills _places and _pagesUsed for Emit. Places already found are kept as long as the atlas
// generation stays the same.
void TextLayout::ResolvePlaces() const {
    GlyphAtlas& atlas = GlyphAtlas::Current();
    if (_complete && _placesGeneration == atlas.Generation()) return;
    // A new generation may mean that kept places point into a cleared page, so all are looked up
    // again.
    if (_placesGeneration != atlas.Generation()) std::fill(_placed.begin(), _placed.end(), false);
    _placesGeneration = atlas.Generation();
    _complete = true;
    _pagesUsed = 0;
    for (std::size_t i = 0; i < _glyphs.size(); ++i) {
        // A missing glyph has no atlas entry to wait for, so it does not hold back _complete.
        if (_glyphs[i].Missing) continue;
        if (!_placed[i]) {
            const GlyphPlace* place = atlas.Find(_glyphs[i].Key);
            if (!place) {
                // The glyph is skipped in this Emit; with _complete false, the next one asks for
                // it again.
                _complete = false;
                continue;
            }
            _places[i] = *place;
            _placed[i] = true;
        }
        // One bit for each page: page 2 sets the value 4.
        if (!_places[i].Empty) _pagesUsed |= 1u << _places[i].Page;
    }
}

void TextLayout::Emit(const glm::mat4& toWorld, Color tint, DrawList& list, const Rect* clip) const {
    if (_glyphs.empty()) return;
    ResolvePlaces();
    // Must follow ResolvePlaces, which works out the pages in use.
    GlyphAtlas::Current().Touch(_pagesUsed);
    // All corners of a bar share this one point, so it has a flat colour and cutting it leaves its
    // atlas coordinates as they are.
    const Vector2 white = RenderWorld::Current().GetAtlas().White().Uv.Center();
    const auto corner = [&](Vector2 local, Vector2 uv, Color32 colour, std::uint8_t page, std::uint8_t edge,
                            VertexKind kind) {
        return Vertex{PlaceOnPlane(toWorld, local), uv, colour, kind, page, edge};
    };
    const auto bar = [&](Vector2 min, Vector2 max, Color32 colour) {
        AddClipped(list,
                   {corner(min, white, colour, 0, kOutline, VertexKind::Picture),
                    corner({max.x, min.y}, white, colour, 0, kOutline, VertexKind::Picture),
                    corner(max, white, colour, 0, kOutline, VertexKind::Picture),
                    corner({min.x, max.y}, white, colour, 0, kOutline, VertexKind::Picture)},
                   clip);
    };
    const auto glyphQuad = [&](std::size_t i, Color32 colour, std::uint8_t edge) {
        const SetGlyph& glyph = _glyphs[i];
        const GlyphPlace& place = _places[i];
        // Plane is in ems relative to the pen, so the font size scales it to the text's units.
        const Vector2 low = glyph.Pen + place.Plane.Min() * glyph.Size;
        const Vector2 high = glyph.Pen + place.Plane.Max() * glyph.Size;
        const float slant = glyph.FakeItalic ? kFakeItalicSlant : 0.0f;
        // The shift grows with the distance from the baseline, which itself stays put: a top 15
        // above moves right by 3, a bottom 5 below moves left by 1.
        const float lowShift = (low.y - glyph.Pen.y) * slant, highShift = (high.y - glyph.Pen.y) * slant;
        const Rect& uv = place.Uv;
        // The lower corners take uv.Y + uv.Height, because the atlas rectangle starts at the
        // glyph's top.
        AddClipped(
            list,
            {corner({low.x + lowShift, low.y}, {uv.X, uv.Y + uv.Height}, colour, place.Page, edge, VertexKind::Glyph),
             corner({high.x + lowShift, low.y}, {uv.X + uv.Width, uv.Y + uv.Height}, colour, place.Page, edge,
                    VertexKind::Glyph),
             corner({high.x + highShift, high.y}, {uv.X + uv.Width, uv.Y}, colour, place.Page, edge, VertexKind::Glyph),
             corner({low.x + highShift, high.y}, {uv.X, uv.Y}, colour, place.Page, edge, VertexKind::Glyph)},
            clip);
    };
    const std::uint8_t boldEdge = EdgeBelowOutline(kFakeBoldWidth);

    // A separate pass before the glyphs, so that the outline of one character does not cover its
    // neighbour.
    if (_outlineWidth > 0) {
        for (std::size_t i = 0; i < _glyphs.size(); ++i) {
            if (_glyphs[i].Missing || !_placed[i] || _places[i].Empty) continue;
            // A thickened glyph needs its outline further out, or the bold would eat into it: 0.05
            // becomes 0.075.
            const float reach = _outlineWidth + (_glyphs[i].FakeBold ? kFakeBoldWidth : 0.0f);
            // The character's own alpha also fades its outline, while its hue does not affect it.
            const Color colour = _outlineColour * tint * Color{1, 1, 1, _glyphs[i].Colour.A / 255.0f};
            glyphQuad(i, Color32::From(colour), EdgeBelowOutline(reach));
        }
    }
    for (std::size_t i = 0; i < _glyphs.size(); ++i) {
        const SetGlyph& glyph = _glyphs[i];
        const Color32 colour = Color32::From(glyph.Colour.ToColor() * tint);
        if (glyph.Missing) {
            // Centres the box in its advance: (0.62 - 0.5) / 2 leaves 0.06 em on each side.
            const Vector2 origin = glyph.Pen + Vector2((kBoxAdvance - kBoxWidth) * 0.5f, 0.0f) * glyph.Size;
            const Vector2 size = Vector2(kBoxWidth, kBoxHeight) * glyph.Size;
            const float thick = kBoxBar * glyph.Size;
            bar(origin, {origin.x + size.x, origin.y + thick}, colour);
            bar({origin.x, origin.y + size.y - thick}, origin + size, colour);
            // The side bars fit between the bottom and top ones, so a translucent colour is not
            // laid twice at the corners.
            bar({origin.x, origin.y + thick}, {origin.x + thick, origin.y + size.y - thick}, colour);
            bar({origin.x + size.x - thick, origin.y + thick}, {origin.x + size.x, origin.y + size.y - thick}, colour);
            continue;
        }
        if (!_placed[i] || _places[i].Empty) continue;
        glyphQuad(i, colour, glyph.FakeBold ? boldEdge : kOutline);
    }
}

}  // namespace Mitosa
