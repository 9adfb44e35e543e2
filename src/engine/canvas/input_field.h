// The plain input field of the canvas.
#pragma once

#include "engine/canvas/label.h"
#include "engine/canvas/text_input.h"

namespace Mitosa {

/// A one-line text box that types into a plain `Label`.
class InputField : public TextInput {
public:
    Handle<Label> TextComponent;

    REFLECT_CLASS(InputField, (TextInput), (TextComponent), (), ())

protected:
    TextGraphic* Display() const override { return TextComponent.Get(); }
};

}  // namespace Mitosa
