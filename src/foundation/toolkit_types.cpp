/*
 * Registers the toolkit's component classes and one settings class with the current SceneTypes, in
 * a single call. The list is kept by hand: nothing here finds classes by itself, so a new
 * component needs a line of its own and its header among the includes.
 */
#include "foundation/toolkit_types.h"

#include "engine/scene/scene_types.h"
#include "foundation/debug/fps_display.h"
#include "foundation/debug/fps_graph.h"
#include "foundation/debug/ui_line_graph.h"
#include "foundation/util/auto_ids.h"
#include "foundation/util/editor_data.h"
#include "foundation/util/expand_grid_layout_group.h"
#include "foundation/util/rotator.h"
#include "foundation/util/shader_parameters_group.h"
#include "foundation/util/sibling_order_sorter.h"
#include "foundation/util/template_basket_pool.h"
#include "foundation/util/ui_raycast.h"

namespace Mitosa::Tools {

void RegisterToolkitTypes() {
    SceneTypes& types = SceneTypes::Current();
    types.RegisterComponent<SortableObject>();
    types.RegisterComponent<SiblingOrderSorter>();
    types.RegisterComponent<MultiTemplateBasketPoolElementDescriptor>();
    types.RegisterComponent<UIRaycastIgnore>();
    types.RegisterComponent<UIRaycastTarget>();
    types.RegisterComponent<ExpandGridLayoutGroup>();
    types.RegisterComponent<ShaderFloatParameter>();
    types.RegisterComponent<ShaderParametersGroup>();
    types.RegisterComponent<Rotator>();
    types.RegisterComponent<SortingLayerExposed>();
    types.RegisterComponent<Legacy_TranslatorHelper>();
    types.RegisterComponent<FPSDisplay>();
    types.RegisterComponent<FpsGraph>();
    types.RegisterComponent<UILineGraph>();
    // AutoIDs goes in through RegisterSettings, unlike the classes above, so it must stay apart if
    // the list is regrouped.
    types.RegisterSettings<AutoIDs>();
}

}  // namespace Mitosa::Tools
