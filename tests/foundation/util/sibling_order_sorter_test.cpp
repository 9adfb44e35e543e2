/*
 * Checks helpers that live on engine objects: sorting siblings into bands, pooling copies of a
 * template, writing shader parameters to renderers, sizing grid cells, named flags and ids, and
 * raycast areas. The fixture provides a virtual-clock engine and small builders for objects. Much
 * of the work is done during a frame, so tests change the scene, step the engine and then read the
 * order, the property blocks or the raycast hit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/ui_image.h"
#include "engine/render/material.h"
#include "engine/render/render_types.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_loader.h"
#include "engine/scene/world.h"
#include "foundation/toolkit_types.h"
#include "foundation/util/auto_ids.h"
#include "foundation/util/expand_grid_layout_group.h"
#include "foundation/util/managed_boolean_groups.h"
#include "foundation/util/shader_parameters_group.h"
#include "foundation/util/sibling_order_sorter.h"
#include "foundation/util/template_basket_pool.h"
#include "foundation/util/ui_raycast.h"
#include "support/log_watch.h"

namespace Mitosa::Tools {
namespace {

// Carries a band like other sortables, but the marker base tells the sorter to leave it where it
// is.
class Ignored : public SortableObject, public ISortableObjectIgnore {};

class Pooled : public Component {
public:
    int Uses = 0;
};

class EngineObjectHelpers : public testing::Test {
protected:
    SceneObject& Root(std::string name) { return World::Current().Add(std::make_unique<SceneObject>(std::move(name))); }

    /// The children's names in sibling order.
    static std::string Order(const SceneObject& parent) {
        std::string names;
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) names += (i ? " " : "") + parent.Child(i)->Name();
        return names;
    }

    // The band is set after the component has been added, so it has its final value only once this
    // returns. The tests step the engine afterwards, and the sort then sees the chosen band.
    template <class T = SortableObject>
    T& Sortable(SceneObject& parent, std::string name, SortingOrders order) {
        T& sortable = parent.CreateChild(std::move(name)).AddComponent<T>();
        sortable.SortingOrder = order;
        return sortable;
    }

    Engine _engine{EngineOptions{.VirtualClock = true}};
};

TEST_F(EngineObjectHelpers, TheSorterMovesBandsToTheFrontAndBackOncePerChange) {
    SceneObject& layers = Root("Layers");
    SiblingOrderSorter& sorter = layers.AddComponent<SiblingOrderSorter>();
    // The children start as Overlay, Hud, Modal, Normal, Off, Ignored, Plain. Hud has to go to the
    // start, then Modal and Overlay to the end in that order; the rest keep their order among
    // themselves. Off shares the Overlay band and Ignored the HUD band, so moving either would
    // show.
    Sortable(layers, "Overlay", SortingOrders::Overlay);
    Sortable(layers, "Hud", SortingOrders::HUD);
    Sortable(layers, "Modal", SortingOrders::Modal);
    Sortable(layers, "Normal", SortingOrders::Normal);
    Sortable(layers, "Off", SortingOrders::Overlay).Owner().SetActive(false);
    Sortable<Ignored>(layers, "Ignored", SortingOrders::HUD);
    layers.CreateChild("Plain");
    _engine.Step(0.02);
    // The inactive and the ignored ones keep their places, as the plain object does.
    EXPECT_EQ(Order(layers), "Hud Normal Off Ignored Plain Modal Overlay");
    EXPECT_FALSE(sorter.IsSortDirty());

    // A new child asks for a sort; so does a sort by hand, and nothing else does.
    Sortable(layers, "Late", SortingOrders::Normal);
    EXPECT_TRUE(sorter.IsSortDirty());
    _engine.Step(0.02);
    EXPECT_EQ(Order(layers), "Hud Normal Off Ignored Plain Late Modal Overlay");
    // The sort's own moves do not mark it again.
    EXPECT_FALSE(sorter.IsSortDirty());

    // With automatic sorting off, a new child no longer marks the sorter, and the order changes
    // only after Sort is called.
    sorter.AutoSort = false;
    layers.CreateChild("Unsorted");
    EXPECT_FALSE(sorter.IsSortDirty());
    sorter.Sort();
    _engine.Step(0.02);
    EXPECT_EQ(Order(layers), "Hud Normal Off Ignored Plain Late Unsorted Modal Overlay");
}

TEST_F(EngineObjectHelpers, TheBasketKeepsAtMostItsCapacityAndReusesBeforeCloning) {
    SceneObject& templates = Root("Templates");
    Pooled& original = templates.CreateChild("Row").AddComponent<Pooled>();
    SceneObject& basket = Root("Basket");
    SceneObject& list = Root("List");

    // The third argument is the number of copies made up front, and a negative one makes none. The
    // fourth is the capacity.
    TemplateBasketPool<Pooled> none(basket, original, -5, 2);
    EXPECT_EQ(basket.ChildCount(), 0u);

    TemplateBasketPool<Pooled> pool(basket, original, 2, 2);
    EXPECT_EQ(basket.ChildCount(), 2u);
    // Copies waiting in the basket are inactive.
    EXPECT_FALSE(basket.Child(0)->ActiveSelf());
    Pooled* a = pool.Rent(&list);
    Pooled* b = pool.Rent(&list);
    Pooled* c = pool.Rent(&list);  // the basket is empty: a new copy
    EXPECT_EQ(list.ChildCount(), 3u);
    // A rented copy is handed over inactive, so the caller has to switch it on.
    EXPECT_FALSE(c->Owner().ActiveSelf());
    // Marks this copy, so that it can be recognised when it is rented again.
    a->Uses = 1;
    pool.Return(a);
    pool.Return(b);
    // Both places are taken by a and b.
    pool.Return(c);  // beyond the capacity: destroyed
    EXPECT_TRUE(c->Owner().IsDestroying());
    EXPECT_EQ(pool.IdleCount(), 2);
    // The mark shows that the copy returned first is the first rented again, and that its fields
    // are not reset on the way.
    EXPECT_EQ(pool.Rent()->Uses, 1);
    // Returning null is accepted and does nothing.
    pool.Return(nullptr);
}

TEST_F(EngineObjectHelpers, AShaderGroupAppliesItsParametersOnceEachTimeItIsEnabled) {
    // Both registrations come before the build, since the template refers to their types by name.
    RegisterRenderTypes();
    RegisterToolkitTypes();
    // The group finds Sprite by its path and logs the path that leads nowhere. Held is not listed
    // and is added in code below. The parameter's object is named _Glow, and that is the shader
    // property the value is read back under.
    TemplateResult built = TemplateLoader::Current().Build(R"(<Object name="Glow">
  <ShaderParametersGroup RendererPaths="Sprite, Missing"/>
  <Object name="Sprite"><SpriteRenderer/></Object>
  <Object name="Held"><SpriteRenderer/></Object>
  <Object name="_Glow"><ShaderFloatParameter ParamValue="0.5"/></Object>
</Object>)",
                                                           "Glow.xml");
    ASSERT_TRUE(built.Root) << (built.Error ? built.Error->ToString() : "");
    SceneObject& root = World::Current().Add(std::move(built.Root));
    // One bad path must not stop the group from serving the other renderers.
    Testing::ExpectLog("no renderer at Missing");
    SpriteRenderer& renderer = *root.Find("Sprite")->GetComponent<SpriteRenderer>();
    SpriteRenderer& held = *root.Find("Held")->GetComponent<SpriteRenderer>();
    ShaderFloatParameter& glow = *root.Find("_Glow")->GetComponent<ShaderFloatParameter>();
    ShaderParametersGroup& group = *root.GetComponent<ShaderParametersGroup>();
    group.Renderers.emplace_back(&held);
    // Reads the value back from the renderer's property block; -1 stands for a property that was
    // never written.
    const auto applied = [](const SpriteRenderer& target) {
        MaterialPropertyBlock block;
        target.GetPropertyBlock(block);
        return block.Float(Material::PropertyToId("_Glow")).value_or(-1.0f);
    };

    _engine.Step(0.02);
    EXPECT_FLOAT_EQ(applied(renderer), 0.5f);
    EXPECT_FLOAT_EQ(applied(held), 0.5f);
    // The group switches itself off after writing, so a changed parameter has no effect until
    // someone enables it again.
    EXPECT_FALSE(group.Enabled());
    glow.ParamValue = 0.8f;
    _engine.Step(0.02);
    EXPECT_FLOAT_EQ(applied(renderer), 0.5f) << "a switched-off group writes nothing";
    group.SetEnabled(true);
    _engine.Step(0.02);
    // Enabling it takes the current value of 0.8, applied in the following frame.
    EXPECT_FLOAT_EQ(applied(renderer), 0.8f);
}

TEST_F(EngineObjectHelpers, AnExpandingGridSharesTheRoomAlongItsAxisAmongItsCells) {
    using Axis = ExpandGridLayoutGroup::AxisEnum;
    using Ratio = ExpandGridLayoutGroup::RatioModeEnum;
    // Width and Height are the expected cell size. Across, 230 less 20 of padding and two gaps of
    // 5 leaves 200 for three cells. Upwards, 100 less 10 and two gaps of 4 leaves 82. In Fixed
    // mode the other side is the expanded one times 0.5, so 82/3 gives 41/3; in Free mode it stays
    // at 100.
    struct Case {
        Axis ExpandAxis;
        Ratio Mode;
        float Width, Height;
    };
    // A rectangle of 230 by 100, padding 10 + 10 across and 5 + 5 up, spacing 5 and 4, three cells along the axis;
    // the cells start at 100 by 100 and the ratio is 0.5.
    const Case cases[] = {
        {Axis::X, Ratio::Free, 200.0f / 3, 100},
        {Axis::X, Ratio::Fixed, 200.0f / 3, 100.0f / 3},
        {Axis::Y, Ratio::Free, 100, 82.0f / 3},
        {Axis::Y, Ratio::Fixed, 41.0f / 3, 82.0f / 3},
    };
    SceneObject& root = Root("Grid");
    RectTransform& rect = root.AddComponent<RectTransform>();
    rect.SetSizeDelta({230, 100});
    ExpandGridLayoutGroup& grid = root.AddComponent<ExpandGridLayoutGroup>();
    grid.Padding = {10, 10, 5, 5};
    grid.SpacingX = 5;
    grid.SpacingY = 4;
    grid.ConstraintCount = 3;
    grid.CellRatio = 0.5f;
    for (const Case& c : cases) {
        // The grid is reused and Free mode keeps the other side as it was, so without this reset a
        // case would inherit the size from the one before.
        grid.CellWidth = grid.CellHeight = 100;
        grid.ExpandAxis = c.ExpandAxis;
        grid.RationMode = c.Mode;
        // Called directly with the rectangle, so no frame is needed.
        grid.UpdateCellSize(rect);
        EXPECT_NEAR(grid.CellWidth, c.Width, 1e-3);
        EXPECT_NEAR(grid.CellHeight, c.Height, 1e-3);
    }
}

TEST_F(EngineObjectHelpers, RegistriesMakeAFlagHolderOnceAndCountIdsFromOne) {
    ManagedBooleanGroups* groups = ManagedBooleanGroups::Instance();
    ASSERT_NE(groups, nullptr);
    ManagedBooleanValue& sound = groups->Get("Sound");
    // The same name must give the same object, since callers keep references to it.
    EXPECT_EQ(&groups->Get("Sound"), &sound);
    ASSERT_NE(sound.Holder(), nullptr);
    EXPECT_EQ(sound.Holder()->Name(), "Bool Sound");
    // The holder hangs below the registry's own object.
    EXPECT_EQ(sound.Holder()->Parent(), &groups->Owner());

    AutoIDs ids;
    EXPECT_EQ(ids.GenerateID(), 1u);
    EXPECT_EQ(ids.GenerateID(), 2u);
    // Reading the last id does not use up a new one.
    EXPECT_EQ(ids.LastID(), 2u);
}

TEST_F(EngineObjectHelpers, RaycastHelpersMakeInvisibleTouchAreasAndHoles) {
    SceneObject& object = Root("Canvas");
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    object.AddComponent<GraphicRaycaster>();
    // Brings the canvas up to date by hand before children are laid out on it.
    canvas.Rescale();
    SceneObject& area = object.CreateChild("Area");
    area.AddComponent<RectTransform>().SetSizeDelta({100, 100});
    // There is no image on this object, and it still has to receive the raycast.
    area.AddComponent<UIRaycastTarget>();
    SceneObject& hole = object.CreateChild("Hole");
    hole.AddComponent<RectTransform>().SetSizeDelta({50, 50});
    hole.AddComponent<UIImage>();
    // Hole is the later sibling, so it lies above Area at the tested point. While this component
    // is enabled the raycast passes through to Area; once disabled, the image on Hole takes the
    // hit.
    UIRaycastIgnore& ignore = hole.AddComponent<UIRaycastIgnore>();
    _engine.Step(0.02);

    EXPECT_EQ(EventSystem::Current().RaycastTop({640, 360}), &area);
    ignore.SetEnabled(false);
    EXPECT_EQ(EventSystem::Current().RaycastTop({640, 360}), &hole);
}

}  // namespace
}  // namespace Mitosa::Tools
