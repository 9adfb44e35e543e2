// Components that only carry data for the people who build scenes: they do nothing at run time.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace Mitosa {
class Label;
class SdfLabel;
class TextRenderer;
}  // namespace Mitosa

namespace Mitosa::Tools {

/// Shows a renderer's sorting layer to whoever edits the object.
class SortingLayerExposed : public Component {
public:
    REFLECT_CLASS(SortingLayerExposed, (Component), (), (), ())
};

/// The key a text was translated by before the localized labels took over, beside the labels that showed it.
class Legacy_TranslatorHelper : public Component {
public:
    Handle<Label> Text;
    Handle<SdfLabel> SdfText;
    Handle<TextRenderer> WorldText;
    std::string LocalizationKey;

    REFLECT_CLASS(Legacy_TranslatorHelper, (Component), (Text, SdfText, WorldText, LocalizationKey), (), ())
};

}  // namespace Mitosa::Tools
