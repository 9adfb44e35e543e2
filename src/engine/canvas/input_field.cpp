/*
 * Edits one line of UTF-8 text at a caret and shows it in a label. Being selected gives the field
 * focus, and only then does Update read the frame's typed text and key presses. Each edit builds a
 * new string and hands it to Apply, which enforces the limit, keeps the caret valid, refreshes the
 * label and raises Changed. The caret is a byte offset that has to stay at the start of a
 * character or at the end of the text.
 */
#include "engine/canvas/input_field.h"
#include "engine/input/clipboard.h"

#include "engine/base/text.h"
#include "engine/canvas/event_system.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {
namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx. In "é", stored as C3 A9, A9
// masks to 80 and is one of them, while C3 is not.
bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::size_t PreviousCharacter(const std::string& text, std::size_t at) {
    if (at == 0) return 0;
    --at;
    while (at > 0 && IsContinuation(text[at])) --at;
    // For "aé" and offset 3, the step to 2 lands on a continuation byte and goes on to 1, so the
    // whole two-byte character is passed.
    return at;
}

std::size_t NextCharacter(const std::string& text, std::size_t at) {
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && IsContinuation(text[at])) ++at;
    return at;
}

/// Typed text without control characters: a one-line field keeps no line breaks or tabs.
std::string Printable(std::string_view typed) {
    std::string kept;
    kept.reserve(typed.size());
    for (const char byte : typed) {
        // The cast matters where char is signed: the bytes of multi-byte characters would be
        // negative there and be dropped as control characters.
        if (static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F) kept.push_back(byte);
    }
    return kept;
}

}  // namespace

InputField::InputField(const InputField& other)
    : Selectable(other),
      TextComponent(other.TextComponent),
      CharacterLimit(other.CharacterLimit),
      _text(other._text),
      _caret(other._caret) {}

bool InputField::Apply(std::string text, bool notify) {
    // The limit counts UTF-16 units, not bytes, and zero or less means no limit.
    if (CharacterLimit > 0 && Utf16Length(text) > static_cast<std::size_t>(CharacterLimit)) {
        text = KeepFirstUtf16(text, static_cast<std::size_t>(CharacterLimit));
    }
    if (text == _text) return false;
    _text = std::move(text);
    // A caret from the old text may lie past the end of the new one or inside a character. With
    // caret 1 and the new text "é", byte 1 is a continuation byte, so the caret moves back to 0.
    _caret = std::min(_caret, _text.size());
    while (_caret > 0 && _caret < _text.size() && IsContinuation(_text[_caret])) --_caret;
    Show();
    // Handlers get a copy: one of them may set the text again.
    if (notify) Changed.Raise(std::string(_text));
    return true;
}

void InputField::SetText(std::string text) {
    Apply(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Apply(std::move(text), false);
}

void InputField::Show() {
    if (Label* label = TextComponent.Get()) label->SetText(_text);
}

void InputField::ActivateInputField() {
    EventSystem::Current().SetSelected(&Owner());
    // SetSelected sends nothing when this object is already selected or another selection is under
    // way, so focus is then taken directly.
    if (!_focused) OnSelect();
}

void InputField::DeactivateInputField() {
    if (EventSystem::Current().Selected() == &Owner()) EventSystem::Current().SetSelected(nullptr);
    // Execute skips components that are not live, so a field being disabled may not hear the
    // deselection. The check on focus keeps it from being told twice.
    if (_focused) OnDeselect();
}

void InputField::OnSelect() {
    if (_focused || !IsInteractable()) return;
    _focused = true;
    _caret = _text.size();
    SelectedEvent.Raise(_text);
}

void InputField::OnDeselect() {
    if (!_focused) return;
    // Cleared before the event, so a handler that deactivates the field again does not raise
    // Deselected a second time.
    _focused = false;
    Deselected.Raise(_text);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (_focused) DeactivateInputField();
}

void InputField::Insert(std::string_view typed) {
    std::string inserted = Printable(typed);
    if (CharacterLimit > 0) {
        const std::size_t used = Utf16Length(_text);
        // Only the new text is cut to fit, never what is already there. With limit 5, "abcd" and
        // the caret at 1, typing "XY" inserts just X and gives "aXbcd"; trimming the result
        // instead would lose the d. The comparison keeps the unsigned subtraction from wrapping.
        const std::size_t room = used < std::size_t(CharacterLimit) ? std::size_t(CharacterLimit) - used : 0;
        inserted = KeepFirstUtf16(inserted, room);
    }
    if (inserted.empty()) return;
    std::string text = _text;
    text.insert(_caret, inserted);
    const std::size_t caret = _caret + inserted.size();
    _caret = caret;
    Apply(std::move(text), true);
    _caret = caret;
}

void InputField::Update() {
    if (!_focused) return;
    InputDevices& devices = InputSystem::Current().Devices();
    // Text goes in before the keys are handled: typing "ab" and Backspace in one frame into an
    // empty field leaves "a".
    if (!devices.TextThisFrame().empty()) Insert(devices.TextThisFrame());
    const bool control = devices.IsKeyDown(Key::LeftCtrl) || devices.IsKeyDown(Key::RightCtrl);
    for (const KeyPress& press : devices.KeyPressesThisFrame()) {
        // Enter, Escape or a Changed handler may end the focus midway; the remaining presses are
        // then no longer the field's.
        if (!_focused) break;
        // The field keeps no selection: copying takes the whole text, and pasting goes in at the caret.
        if (control && press.Pressed == Key::C) {
            Clipboard::Current().SetText(_text);
            continue;
        }
        if (control && press.Pressed == Key::V) {
            Insert(Clipboard::Current().Text());
            continue;
        }
        switch (press.Pressed) {
            case Key::Backspace:
                if (_caret > 0) {
                    const std::size_t from = PreviousCharacter(_text, _caret);
                    std::string text = _text;
                    text.erase(from, _caret - from);
                    // Moved before Apply, which only clamps. Backspace at 2 in "abc" gives "ac"
                    // with the caret at 1; left at 2 it would stand after the c.
                    _caret = from;
                    Apply(std::move(text), true);
                }
                break;
            case Key::Delete:
                if (_caret < _text.size()) {
                    std::string text = _text;
                    text.erase(_caret, NextCharacter(_text, _caret) - _caret);
                    Apply(std::move(text), true);
                }
                break;
            case Key::LeftArrow:
                _caret = PreviousCharacter(_text, _caret);
                break;
            case Key::RightArrow:
                _caret = NextCharacter(_text, _caret);
                break;
            case Key::Home:
                _caret = 0;
                break;
            case Key::End:
                _caret = _text.size();
                break;
            case Key::Enter:
                // Submitted goes out while the field still has focus, so Deselected follows it.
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
}

}  // namespace Mitosa
