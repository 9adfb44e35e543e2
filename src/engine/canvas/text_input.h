// What the canvas's two kinds of input field share: a line of text typed into from the keyboard, with a caret
// and a selection made by keyboard or mouse.
#pragma once

#include <cstdint>

#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text_graphic.h"
#include "engine/input/device_layout.h"

namespace Mitosa {

/// Takes the keyboard while it is selected (a press on it selects it, a press elsewhere lets go). Typed text
/// replaces the selection, or goes in at the caret. Backspace and Delete remove the selection or a whole
/// character; the arrows, Home and End move the caret and, with Shift, stretch the selection; Ctrl+A selects
/// everything; Ctrl+C and Ctrl+X copy and cut the selection and Ctrl+V pastes over it, through the clipboard.
/// A press puts the caret under the pointer (with Shift, stretches the selection there), a drag selects, and a
/// double press selects a word. Enter submits and lets go, Escape lets go. Text is UTF-8 and is only ever cut
/// between characters; line breaks and other control characters are not kept. `CharacterLimit` counts UTF-16
/// units, as the server does (0 for none). It raises `Changed` only on a real change, from typing or from code.
/// Its text is shown as written: the label it types into does not read markup.
class TextInput : public Selectable,
                  public ISelectHandler,
                  public IDeselectHandler,
                  public IUpdateSelectedHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
public:
    /// Two presses this close in time, and no further apart than a drag's threshold, make a double press.
    static constexpr double kDoublePressSeconds = 0.4;

    int CharacterLimit = 0;
    Color SelectionColour{0.22f, 0.78f, 0.96f, 0.35f};
    Event<const std::string&> Changed;
    Event<const std::string&> Submitted;
    /// Raised with the text when the field takes the keyboard, and when it lets it go.
    Event<const std::string&> SelectedEvent;
    Event<const std::string&> Deselected;

    TextInput() = default;
    TextInput(const TextInput& other);

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool IsFocused() const { return _focused; }

    /// The caret, in bytes from the start of the text.
    std::size_t Caret() const { return _caret; }
    /// The selection runs between the anchor and the caret.
    std::size_t SelectionAnchor() const { return _anchor; }
    std::string_view SelectedText() const;
    /// Both ends are brought to character boundaries within the text.
    void Select(std::size_t anchor, std::size_t caret);
    void SelectAll() { Select(0, _text.size()); }

    /// Takes the keyboard, as a press on it would.
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;
    /// Takes its part of the frame's keys and text: from the event system while it is the selection, else the
    /// whole frame's in `Update`, as when code gave it the keyboard while the event system is off.
    void OnUpdateSelected(const Typing& typed) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    REFLECT_CLASS(TextInput, (Selectable), (CharacterLimit, SelectionColour, ActivateInputField, DeactivateInputField),
                  (), (_text))

protected:
    /// The label it types into, or null.
    virtual TextGraphic* Display() const = 0;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Insert(std::string_view typed);
    /// Removes the selection; false when there is none.
    bool EraseSelection(std::string& text);
    void Show();
    void ShowMarks();
    bool Apply(std::string text, bool notify);
    bool HandleShortcut(Key key);
    void HandleKey(Key key, bool extend);
    void MoveCaret(std::size_t caret, bool extend);
    /// The boundary nearest to the pointer, or the caret when the pointer is not over the label's plane.
    std::size_t OffsetUnder(const PointerEventData& data) const;

    std::string _text;
    std::size_t _caret = 0;
    std::size_t _anchor = 0;
    bool _focused = false;
    double _lastPressTime = -1;
    Vector2 _lastPressPosition{0.0f};
};

}  // namespace Mitosa
