#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "engine/canvas/ui_image.h"
#include "engine/render/material.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"

namespace Mitosa::Testing {
namespace {

TEST_F(CanvasTest, AGraphicsOwnMaterialIsACopyThatChangesItAlone) {
    Material& shared = Materials::Current().Add("Glow");
    EXPECT_EQ(&Materials::Current().Add("Glow"), &shared) << "one material per name";
    EXPECT_EQ(Materials::Current().Find("Dim"), nullptr);
    const int strength = Material::PropertyToId("_Strength");
    shared.SetFloat(strength, 2);

    UIImage& first = Place({0, 0, 0}, "First").AddComponent<UIImage>();
    UIImage& second = Place({0, 0, 0}, "Second").AddComponent<UIImage>();
    first.SetSharedMaterial(&shared);
    second.SetSharedMaterial(&shared);
    first.OwnMaterial().SetFloat(strength, 5);
    EXPECT_EQ(first.MaterialForRendering()->GetFloat(strength), 5);
    EXPECT_EQ(second.MaterialForRendering()->GetFloat(strength), 2);
    EXPECT_EQ(shared.GetFloat(strength), 2);
    EXPECT_EQ(shared.GetFloat(Material::PropertyToId("_Unset")), 0) << "a parameter never set reads as 0";

    first.SetSharedMaterial(nullptr);
    EXPECT_EQ(first.MaterialForRendering(), nullptr) << "a new shared material drops the own copy";
}

TEST_F(CanvasTest, ASortingGroupGivesItsOrderToEveryRendererOfItsBranch) {
    SceneObject& group = Place({0, 0, 0}, "Group");
    SpriteRenderer& near = group.AddComponent<SpriteRenderer>();
    SpriteRenderer& deep = group.CreateChild("Child").CreateChild("Grandchild").AddComponent<SpriteRenderer>();
    SpriteRenderer& outside = Place({0, 0, 0}, "Outside").AddComponent<SpriteRenderer>();
    SortingGroup& sorting = group.AddComponent<SortingGroup>();
    sorting.SetSortingOrder(12);
    EXPECT_EQ(near.SortingOrder, 12);
    EXPECT_EQ(deep.SortingOrder, 12);
    EXPECT_EQ(outside.SortingOrder, 0);

    near.SetSprite(*RenderWorld::Current().GetAtlas().Find("Cell"));
    near.ClearSprite();
    EXPECT_EQ(near.GetSprite(), nullptr);
}

}  // namespace
}  // namespace Mitosa::Testing
