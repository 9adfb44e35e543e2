/*
 * Hands the canvas's component types to the shared `SceneTypes` registry, then two base types as
 * reference targets, and last the rectangle attributes. `CanvasSystem` calls it in its
 * constructor, before it hooks the layout step. A new canvas component needs its header and its
 * own line here to be registered with the others.
 */
#include "engine/canvas/canvas_types.h"

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/content_size_fitter.h"
#include "engine/canvas/disabled_tint.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/event_trigger.h"
#include "engine/canvas/grid_layout_group.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/label.h"
#include "engine/canvas/layout_element.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_attributes.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/sdf_input_field.h"
#include "engine/canvas/sdf_label.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/ui_image.h"
#include "engine/scene/scene_types.h"

namespace Mitosa {

void RegisterCanvasTypes() {
    SceneTypes& types = SceneTypes::Current();
    types.RegisterComponent<RectTransform>();
    types.RegisterComponent<Canvas>();
    types.RegisterComponent<GraphicRaycaster>();
    types.RegisterComponent<CanvasGroup>();
    types.RegisterComponent<RectMask>();
    types.RegisterComponent<Outline>();
    types.RegisterComponent<EventTrigger>();
    types.RegisterComponent<UIImage>();
    types.RegisterComponent<RawImage>();
    types.RegisterComponent<Label>();
    types.RegisterComponent<SdfLabel>();
    types.RegisterComponent<LayoutElement>();
    types.RegisterComponent<HorizontalLayoutGroup>();
    types.RegisterComponent<VerticalLayoutGroup>();
    types.RegisterComponent<GridLayoutGroup>();
    types.RegisterComponent<ContentSizeFitter>();
    types.RegisterComponent<Button>();
    types.RegisterComponent<Toggle>();
    types.RegisterComponent<DisabledTint>();
    types.RegisterComponent<Slider>();
    types.RegisterComponent<Scrollbar>();
    types.RegisterComponent<ScrollRect>();
    types.RegisterComponent<InputField>();
    types.RegisterComponent<SdfInputField>();
    types.RegisterComponent<Dropdown>();
    // Registered in its own right because the row template carries it: `Dropdown::Show` searches
    // the copied list for this component.
    types.RegisterComponent<DropdownItem>();
    // These two are registered as references and not as components: fields such as
    // `Toggle::Checkmark` and `Dropdown::CaptionText` are handles to the base types, which lets
    // them name a target without fixing its concrete class.
    types.RegisterReference<Graphic>();
    types.RegisterReference<TextGraphic>();
    RegisterRectAttributes();
}

}  // namespace Mitosa
