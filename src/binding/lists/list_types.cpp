/*
 * Enters the row elements, the list bindings and their helper components into the current scene
 * type table, one call per class. Nothing is discovered automatically, so a new list component
 * needs its own line here.
 */
#include "binding/lists/list_types.h"

#include "binding/lists/animated_list_element.h"
#include "binding/lists/draggable_list_element.h"
#include "binding/lists/grid_columns_fitter.h"
#include "binding/lists/infinity_grid_list_binding.h"
#include "binding/lists/infinity_list_binding.h"
#include "binding/lists/list_binding.h"
#include "binding/lists/list_element.h"
#include "binding/lists/multi_click_list_element.h"
#include "binding/lists/scroll_controller.h"
#include "engine/scene/scene_types.h"

namespace Mitosa::Binding::Lists {

void RegisterListTypes() {
    // The table is looked up at the time of the call, so the types go into whichever table is
    // current then.
    SceneTypes& types = SceneTypes::Current();
    types.RegisterComponent<Elements::BaseListElement>();
    types.RegisterComponent<Elements::BaseAnimatedListElement>();
    types.RegisterComponent<Elements::BaseDraggableListElement>();
    types.RegisterComponent<Elements::CommonListElement>();
    types.RegisterComponent<Elements::CommonAnimatedListElement>();
    types.RegisterComponent<Elements::CommonDraggableListElement>();
    types.RegisterComponent<Elements::MultiClickListElement>();
    types.RegisterComponent<Core::Bindings::Components::ListBinding>();
    types.RegisterComponent<Core::Bindings::Components::InfinityListBinding>();
    types.RegisterComponent<Core::Bindings::Components::InfinityGridListBinding>();
    types.RegisterComponent<Core::Bindings::Components::GridColumnsFitter>();
    // ScrollController is not in this list, being no entry of its own; its Enable puts this
    // tracker on the scrollbar's object when the object has none.
    types.RegisterComponent<Core::Bindings::Scroll::ScrollbarStateTracker>();
}

}  // namespace Mitosa::Binding::Lists
