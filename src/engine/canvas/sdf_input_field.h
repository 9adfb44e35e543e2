// The distance-field input field of the canvas.
#pragma once

#include "engine/canvas/sdf_label.h"
#include "engine/canvas/text_input.h"

namespace Mitosa {

/// A one-line text box that types into a distance-field `SdfLabel`. Screens listen to its select, deselect and
/// submit events and give it the keyboard or take it away from a wired call ("ActivateInputField",
/// "DeactivateInputField"). A kind of its own beside `InputField`: a component that looks for one does not
/// find the other.
class SdfInputField : public TextInput {
public:
    Handle<SdfLabel> TextComponent;

    REFLECT_CLASS(SdfInputField, (TextInput), (TextComponent), (), ())

protected:
    TextGraphic* Display() const override { return TextComponent.Get(); }
};

}  // namespace Mitosa
