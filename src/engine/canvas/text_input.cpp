/*
 * Edits one line of text from keys, typed text, the clipboard and the pointer. The state is the
 * text with two byte offsets into it, an anchor and a caret; what lies between them is the
 * selection, and equal offsets mean none. Edits change a copy of the text, set the offsets to fit
 * the result, then pass the copy to Apply, which limits and stores it, updates the label and
 * raises Changed last. Keyboard and pointer editing need focus, which OnSelect gives and
 * OnDeselect takes away. Handlers run in the middle of this and may change text or focus, so focus
 * is checked again after them.
 */
#include "engine/canvas/text_input.h"

#include <algorithm>
#include <cctype>

#include "engine/base/frame_time.h"
#include "engine/base/services.h"
#include "engine/base/text.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/clipboard.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {
namespace {

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Steps back over a whole UTF-8 character: in "aé", from offset 3 past the continuation byte at 2
// to offset 1.
std::size_t PreviousCharacter(const std::string& text, std::size_t at) {
    if (at == 0) return 0;
    --at;
    while (at > 0 && IsContinuation(text[at])) --at;
    return at;
}

std::size_t NextCharacter(const std::string& text, std::size_t at) {
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && IsContinuation(text[at])) ++at;
    return at;
}

// Brings any offset onto a boundary, past the end to the end and inside a character back to its
// start. Offsets from callers go through here, since erasing or inserting inside a character would
// break the UTF-8.
std::size_t ToBoundary(const std::string& text, std::size_t at) {
    at = std::min(at, text.size());
    while (at > 0 && at < text.size() && IsContinuation(text[at])) --at;
    return at;
}

/// Letters of any script and digits make words; ASCII spaces and punctuation part them.
bool IsWordByte(char byte) {
    // The cast matters: std::isalnum is undefined for a negative char, which bytes from 0x80 up
    // can be.
    const auto code = static_cast<unsigned char>(byte);
    return code >= 0x80 || std::isalnum(code) || byte == '_';
}

/// Typed text without control characters: a one-line field keeps no line breaks or tabs.
std::string Printable(std::string_view typed) {
    std::string kept;
    kept.reserve(typed.size());
    for (const char byte : typed) {
        // Without the cast, bytes from 0x80 up could compare as negative, and every character
        // beyond ASCII would be dropped.
        if (static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F) kept.push_back(byte);
    }
    return kept;
}

}  // namespace

TextInput::TextInput(const TextInput& other)
    : Selectable(other),
      CharacterLimit(other.CharacterLimit),
      SelectionColour(other.SelectionColour),
      _text(other._text),
      _caret(other._caret),
      _anchor(other._anchor) {}

// The view points into the stored text and is valid only until that changes, so cutting copies it
// to the clipboard first.
std::string_view TextInput::SelectedText() const {
    const std::size_t from = std::min(_anchor, _caret);
    return std::string_view(_text).substr(from, std::max(_anchor, _caret) - from);
}

void TextInput::Select(std::size_t anchor, std::size_t caret) {
    _anchor = ToBoundary(_text, anchor);
    _caret = ToBoundary(_text, caret);
    ShowMarks();
}

bool TextInput::Apply(std::string text, bool notify) {
    // The limit counts UTF-16 units, not bytes or characters, and 0 or less means no limit.
    if (CharacterLimit > 0 && Utf16Length(text) > static_cast<std::size_t>(CharacterLimit)) {
        text = KeepFirstUtf16(text, static_cast<std::size_t>(CharacterLimit));
    }
    if (text == _text) return false;
    _text = std::move(text);
    // The offsets may now lie past a shorter text or inside one of its characters, so they are
    // fitted before the label shows them.
    _caret = ToBoundary(_text, _caret);
    _anchor = ToBoundary(_text, _anchor);
    Show();
    // Handlers get a copy: one of them may set the text again.
    if (notify) Changed.Raise(std::string(_text));
    return true;
}

void TextInput::SetText(std::string text) {
    Apply(std::move(text), true);
}

void TextInput::SetTextWithoutNotify(std::string text) {
    Apply(std::move(text), false);
}

void TextInput::Show() {
    TextGraphic* display = Display();
    if (!display) return;
    // Rich text is switched off because tags typed by the user must show as plain characters and
    // keep the byte offsets in step with the line. It is set only when needed, as SetStyle makes
    // the label measure again.
    if (LabelStyle style = display->Style(); style.RichText) {
        style.RichText = false;
        display->SetStyle(style);
    }
    // The text goes first, because showing the marks measures the label's line to keep the caret
    // in view.
    display->SetText(_text);
    ShowMarks();
}

void TextInput::ShowMarks() {
    TextGraphic* display = Display();
    if (!display) return;
    if (!_focused) {
        display->HideEditMarks();
        return;
    }
    TextEditMarks marks;
    marks.Caret = _caret;
    marks.SelectionStart = std::min(_anchor, _caret);
    marks.SelectionEnd = std::max(_anchor, _caret);
    marks.CaretColour = display->Tint;
    marks.SelectionColour = SelectionColour;
    display->ShowEditMarks(marks);
}

void TextInput::ActivateInputField() {
    EventSystem::Current().SetSelected(&Owner());
    // Calls OnSelect directly only if selecting the object has not focused the field already. A
    // field that is not interactable stays unfocused either way.
    if (!_focused) OnSelect();
}

void TextInput::DeactivateInputField() {
    if (EventSystem::Current().Selected() == &Owner()) EventSystem::Current().SetSelected(nullptr);
    // OnDeselect does nothing without focus, so Deselected is raised once even if clearing the
    // selection already led there.
    if (_focused) OnDeselect();
}

void TextInput::OnSelect() {
    if (_focused || !IsInteractable()) return;
    _focused = true;
    _caret = _anchor = _text.size();
    ShowMarks();
    SelectedEvent.Raise(_text);
}

void TextInput::OnDeselect() {
    if (!_focused) return;
    // Cleared before ShowMarks, which hides the marks of a field without focus, and before
    // handlers run.
    _focused = false;
    _anchor = _caret;
    ShowMarks();
    Deselected.Raise(_text);
}

void TextInput::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void TextInput::OnDisable() {
    Selectable::OnDisable();
    if (_focused) DeactivateInputField();
}

std::size_t TextInput::OffsetUnder(const PointerEventData& data) const {
    const TextGraphic* display = Display();
    const RectTransform* rect = display ? display->Rectangle() : nullptr;
    Vector2 local;
    // A pointer that cannot be placed leaves the caret where it is.
    if (!rect || !ScreenPointToLocal(*rect, data.Position, data.PressCamera, local)) return _caret;
    return display->XToOffset(local.x);
}

void TextInput::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.Button != PointerButton::Left || !_focused) return;
    const double now = FrameTime::Current().UnscaledTime;
    // A negative time means there is no earlier press to pair with. The clock is unscaled, so
    // changing the game's speed does not change what counts as a double press.
    const bool twice = _lastPressTime >= 0 && now - _lastPressTime <= kDoublePressSeconds &&
                       Magnitude(data.Position - _lastPressPosition) < EventSystem::kDragThreshold;
    // A third press starts over rather than selecting the word again.
    _lastPressTime = twice ? -1 : now;
    _lastPressPosition = data.Position;
    const std::size_t under = OffsetUnder(data);
    if (twice) {
        // Grows both ways from the press: in "one two", a press at offset 5 selects 4 to 7.
        // Between two separators nothing is selected.
        std::size_t from = under, to = under;
        while (from > 0 && IsWordByte(_text[from - 1])) --from;
        while (to < _text.size() && IsWordByte(_text[to])) ++to;
        Select(from, to);
        return;
    }
    InputDevices& devices = InputSystem::Current().Devices();
    const bool shift = devices.IsKeyDown(Key::LeftShift) || devices.IsKeyDown(Key::RightShift);
    // Shift keeps the anchor and so extends the selection; a plain press puts both ends under the
    // pointer, ready for a drag to move the caret.
    Select(shift ? _anchor : under, under);
}

void TextInput::OnBeginDrag(PointerEventData& data) {
    OnDrag(data);
}

void TextInput::OnDrag(PointerEventData& data) {
    if (data.Button != PointerButton::Left || !_focused) return;
    Select(_anchor, OffsetUnder(data));
}

// Erases from the caller's copy but moves the field's own offsets at once. The copy must therefore
// still match the stored text when passed in, and the caller must go on to Apply it.
bool TextInput::EraseSelection(std::string& text) {
    if (_anchor == _caret) return false;
    const std::size_t from = std::min(_anchor, _caret);
    text.erase(from, std::max(_anchor, _caret) - from);
    _caret = _anchor = from;
    return true;
}

void TextInput::Insert(std::string_view typed) {
    std::string inserted = Printable(typed);
    std::string text = _text;
    const bool erased = EraseSelection(text);
    if (CharacterLimit > 0) {
        // Counted after the erasure, so replaced text makes room: with a limit of 10 and 3 of 10
        // units selected, 3 more fit. Cutting the insertion here, rather than leaving it to Apply,
        // keeps the text after the caret from being pushed out.
        const std::size_t used = Utf16Length(text);
        const std::size_t room = used < std::size_t(CharacterLimit) ? std::size_t(CharacterLimit) - used : 0;
        inserted = KeepFirstUtf16(inserted, room);
    }
    if (inserted.empty() && !erased) return;
    text.insert(_caret, inserted);
    const std::size_t caret = _caret + inserted.size();
    // Set before Apply, so that the label and the handlers of Changed already see the caret behind
    // the new text.
    _caret = _anchor = caret;
    // Replacing a selection with equal text changes nothing, so Apply shows nothing, yet the
    // selection is gone and the marks must follow.
    if (!Apply(std::move(text), true)) ShowMarks();
}

void TextInput::MoveCaret(std::size_t caret, bool extend) {
    Select(extend ? _anchor : caret, caret);
}

bool TextInput::HandleShortcut(Key key) {
    switch (key) {
        case Key::A:
            SelectAll();
            return true;
        case Key::C:
            // With nothing selected the clipboard keeps its content, but the shortcut still counts
            // as handled.
            if (_anchor != _caret) Clipboard::Current().SetText(SelectedText());
            return true;
        case Key::X:
            if (_anchor != _caret) {
                Clipboard::Current().SetText(SelectedText());
                std::string text = _text;
                EraseSelection(text);
                Apply(std::move(text), true);
                ShowMarks();
            }
            return true;
        case Key::V:
            Insert(Clipboard::Current().Text());
            return true;
        default:
            // Other keys held with Control go on to HandleKey, so arrows and Backspace act there
            // as they do without it.
            return false;
    }
}

void TextInput::HandleKey(Key key, bool extend) {
    const bool selection = _anchor != _caret;
    switch (key) {
        case Key::Backspace:
        case Key::Delete: {
            std::string text = _text;
            if (!EraseSelection(text)) {
                const std::size_t from = key == Key::Backspace ? PreviousCharacter(_text, _caret) : _caret;
                const std::size_t to = key == Key::Backspace ? _caret : NextCharacter(_text, _caret);
                // At the start for Backspace, or at the end for Delete, there is nothing to erase.
                if (from == to) break;
                text.erase(from, to - from);
                _caret = _anchor = from;
            }
            Apply(std::move(text), true);
            ShowMarks();
            break;
        }
        case Key::LeftArrow:
            // Without Shift, an arrow first folds the selection to its side.
            MoveCaret(selection && !extend ? std::min(_anchor, _caret) : PreviousCharacter(_text, _caret), extend);
            break;
        case Key::RightArrow:
            // With 2 to 5 selected, Right goes to 5, and with Shift it moves the caret one
            // character on instead.
            MoveCaret(selection && !extend ? std::max(_anchor, _caret) : NextCharacter(_text, _caret), extend);
            break;
        case Key::Home:
            MoveCaret(0, extend);
            break;
        case Key::End:
            MoveCaret(_text.size(), extend);
            break;
        case Key::Enter:
            // Raised while the field still has focus, and with a copy, since a handler may set the
            // text.
            Submitted.Raise(std::string(_text));
            DeactivateInputField();
            break;
        case Key::Escape:
            DeactivateInputField();
            break;
        default:
            break;
    }
}

void TextInput::Update() {
    // The event system hands its selection the typing that came while it was selected, even when that was none of
    // the frame's: the field that a press selects must not take what was typed before the press.
    const EventSystem* events = Services::Find<EventSystem>();
    if (events && events->Enabled() && events->Selected() == &Owner()) return;
    const InputDevices& devices = InputSystem::Current().Devices();
    // Reached when the event system is absent, disabled or has another selection; a field that has
    // focus even so takes all the frame's typing.
    OnUpdateSelected(devices.TypingBetween({}, devices.EndOfTyping()));
}

void TextInput::OnUpdateSelected(const Typing& typed) {
    if (!_focused) return;
    // A field switched off, or under a group that stops interaction (a popup's block), lets the keyboard go.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Text and keys in the order they came: a frame may hold "Ctrl+A, then typing" or "typing, then Backspace".
    std::size_t inserted = typed.TextFrom;
    for (const KeyPress& press : typed.Keys) {
        if (!_focused) return;
        // Held between what is already inserted and the end of this field's share, so no text goes
        // in twice or from outside it. For "ab", Backspace, "c", the key has 2 bytes before it:
        // "ab" goes in, "b" is erased, and "c" follows after the loop, leaving "ac".
        const std::size_t before = std::clamp(press.TextBefore, inserted, typed.TextTo);
        if (before > inserted) {
            Insert(typed.FrameText.substr(inserted, before - inserted));
            inserted = before;
        }
        // Insert raises Changed, and a handler may have taken the focus away; the key must then
        // not act on the field.
        if (!_focused) return;
        if (press.Control && HandleShortcut(press.Pressed)) continue;
        HandleKey(press.Pressed, press.Shift);
    }
    // Text after the last key. If Enter or Escape ended the edit, it is dropped.
    if (_focused && inserted < typed.TextTo) Insert(typed.FrameText.substr(inserted, typed.TextTo - inserted));
}

}  // namespace Mitosa
