/*
 * Registers the latest marker in a service slot and switches its object on and off. Waking has to
 * come first, since it fills the slot and records the graphic, its tint and the root rectangle
 * that the other methods and accessors rely on.
 */
#include "tutorial/overlays/tutorial_click_warning.h"

#include "engine/base/services.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tweens.h"

namespace Mitosa::Tutorial {

namespace {
struct WarningSlot {
    Handle<TutorialClickWarning> Warning;
};
}  // namespace

TutorialClickWarning* TutorialClickWarning::Instance() {
    return Services::Get<WarningSlot>().Warning.Get();
}

void TutorialClickWarning::Awake() {
    Services::Get<WarningSlot>().Warning = this;
    _graphicComponent = Owner().GetComponent<Graphic>();
    // Without a graphic the base colour keeps its initial white.
    if (_graphicComponent) _baseColor = _graphicComponent->Tint;
    _canvasRoot = RectTransform::Of(Owner().Root());
    Owner().SetActive(false);
}

void TutorialClickWarning::Show(Vector2 /*worldPosition*/) {
    Owner().SetActive(true);
    // The graphic is optional, so the marker also appears when there is no tween target.
    if (_graphicComponent) Tweens::Current().Kill(_graphicComponent.Get());
}

void TutorialClickWarning::Hide() {
    Owner().SetActive(false);
}

Vector2 TutorialClickWarning::ConvertScreenToRect(Vector2 /*position*/) const {
    return {0.0f, 0.0f};
}

}  // namespace Mitosa::Tutorial
