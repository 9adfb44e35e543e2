// What the canvas's two kinds of label share: text, its style, and the marks of an edit on one line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/canvas/label_layout.h"
#include "engine/canvas/layout_interfaces.h"

namespace Mitosa {

/// Where an input field shows its caret and selection on the label it types into. Offsets are in bytes of the
/// label's text and fall between characters.
struct TextEditMarks {
    std::size_t Caret = 0;
    std::size_t SelectionStart = 0;
    std::size_t SelectionEnd = 0;
    Color CaretColour = Color::White();
    Color SelectionColour{0.22f, 0.78f, 0.96f, 0.35f};

    bool operator==(const TextEditMarks&) const = default;
};

/// A graphic that shows text. It is also a layout element whose preferred size is its text's: across, on one
/// line; up, wrapped to its current width. Changing the text or the style lays out its branch again. While an
/// input field edits it, it draws the selection under the text and the caret over it; those marks assume one line.
/// The label of an input field keeps to its area: a line wider than the area is cut at its edges, and moved
/// sideways while edited so that the caret stays in view (from the start again once the field lets go).
class TextGraphic : public Graphic, public ILayoutElement {
public:
    /// How wide the caret is drawn, in canvas units.
    static constexpr float kCaretWidth = 2.0f;
    /// The caret's height, in font sizes.
    static constexpr float kCaretHeight = 1.2f;

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    LabelStyle Style() const { return {_fontSize, _wrap, _richText, _alignment, _ellipsis}; }
    void SetStyle(const LabelStyle& style);

    /// Shows an edit's caret and selection, or none. Either makes the label an input field's.
    void ShowEditMarks(const TextEditMarks& marks);
    void HideEditMarks();
    /// How far an input field's line is moved to the left to keep its caret in view.
    float LineShift() const { return _shift; }
    bool ShowsEditMarks() const { return _showMarks; }

    /// Across the label's own space, where the text's line puts the boundary `offset` bytes in.
    float OffsetToX(std::size_t offset) const;
    /// The boundary between characters nearest to `x` in the label's own space.
    std::size_t XToOffset(float x) const;

    float MinSize(int) const override { return 0.0f; }
    float PreferredSize(int axis) const override;
    float FlexibleSize(int) const override { return -1.0f; }

    void Populate(const UiDraw& draw) const override;

    REFLECT_CLASS(TextGraphic, (Graphic), (), (), (_text, _fontSize, _wrap, _richText, _alignment, _ellipsis))

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectSizeChanged() override;

private:
    void SetDirty();
    /// Where each boundary of the text's characters lies along the line, from its start.
    void MeasureStops() const;
    float LineStart() const;
    /// The distance from the line's start to the boundary `offset` bytes in.
    float Along(std::size_t offset) const;
    void FollowCaret(std::size_t caret);

    std::string _text;
    float _fontSize = 24;
    bool _wrap = true;
    bool _richText = true;
    TextAlignment _alignment = TextAlignment::UpperLeft;
    bool _ellipsis = false;
    float _measuredWidth = -1;

    TextEditMarks _marks;
    bool _showMarks = false;
    bool _editLine = false;
    float _shift = 0;
    /// Pairs of byte offset and distance from the line's start, measured when the text or style changed.
    mutable std::vector<std::pair<std::size_t, float>> _stops;
    mutable bool _stopsStale = true;
};

}  // namespace Mitosa
