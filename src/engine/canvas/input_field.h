// A one-line text box typed into from the keyboard.
#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/canvas/label.h"
#include "engine/canvas/selectable.h"

namespace Mitosa {

/// Takes the keyboard while it is selected (a press on it selects it, a press elsewhere lets go): typed text goes
/// in at the caret; Backspace and Delete remove a whole character, the arrows, Home and End move the caret,
/// Enter submits and Escape lets go. Text is UTF-8 and is only ever cut between characters. `CharacterLimit`
/// counts UTF-16 units, as the server does (0 for none). It shows its text on `TextComponent`, and raises
/// `Changed` only on a real change, from typing or from code.
class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
public:
    Handle<Label> TextComponent;
    int CharacterLimit = 0;
    Event<const std::string&> Changed;
    Event<const std::string&> Submitted;
    Event<const std::string&> SelectedEvent;
    Event<const std::string&> Deselected;

    InputField() = default;
    InputField(const InputField& other);

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool IsFocused() const { return _focused; }
    /// The caret, in bytes from the start of the text.
    std::size_t Caret() const { return _caret; }

    /// Takes the keyboard, as a press on it would.
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;

    REFLECT_CLASS(InputField, (Selectable), (TextComponent, CharacterLimit), (), (_text))

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Insert(std::string_view typed);
    void Show();
    bool Apply(std::string text, bool notify);

    std::string _text;
    std::size_t _caret = 0;
    bool _focused = false;
};

}  // namespace Mitosa
