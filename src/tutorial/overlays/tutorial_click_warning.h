// A marker that can be shown and hidden over the tutorial; nothing shows it yet.
#pragma once

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace Mitosa {
class Graphic;
class RectTransform;
}  // namespace Mitosa

namespace Mitosa::Tutorial {

/// The marker made last is the one in use. It remembers its graphic, that graphic's colour and the rectangle of
/// its topmost parent when it wakes, and hides until shown.
class TutorialClickWarning : public Component {
public:
    static TutorialClickWarning* Instance();

    /// Shows the marker and stops what animates its graphic; the position is not used yet.
    void Show(Vector2 worldPosition);
    void Hide();
    Vector2 ConvertScreenToRect(Vector2 position) const;

    Color BaseColor() const { return _baseColor; }

    REFLECT_CLASS(TutorialClickWarning, (Component), (), (), ())

protected:
    void Awake() override;

private:
    Handle<Graphic> _graphicComponent;
    Color _baseColor = Color::White();
    Handle<RectTransform> _canvasRoot;
};

}  // namespace Mitosa::Tutorial
