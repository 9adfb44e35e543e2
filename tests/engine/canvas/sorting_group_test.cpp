/*
 * Sets an order on a sorting group and checks that it reaches renderers on the same object and two
 * levels below, but none outside the branch.
 */
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"

namespace Mitosa::Testing {
namespace {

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

    // A sprite is set first so that clearing has something to remove; the atlas must contain
    // "Cell", as the result of Find is dereferenced unchecked.
    near.SetSprite(*RenderWorld::Current().GetAtlas().Find("Cell"));
    near.ClearSprite();
    EXPECT_EQ(near.GetSprite(), nullptr);
}

}  // namespace
}  // namespace Mitosa::Testing
