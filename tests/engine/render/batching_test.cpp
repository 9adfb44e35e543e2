/*
 * Draws a crowded board and a single outlined name, then reads the draw list of the latest frame
 * to check that work is merged, reused and undone. BuildBoard fills the world the fixture holds,
 * and Frame has to follow it, since Drawn shows what a frame wrote. The two board tests look at
 * draw calls and allocations; the last one looks at what an outline costs in vertices.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/text_fixture.h"
#include "engine/render/text/text_renderer.h"
#include "support/allocations.h"

namespace Mitosa {
namespace {

/// A board as the game draws it: pellets of mixed pictures and cells that share one material and differ only
/// through their property blocks (skin and colour), each with its name in a shared outlined text material.
class BatchingTest : public Testing::TextTest {
protected:
    // The camera shows 50 units above and below its centre, so nothing here is culled: pellets
    // span -30 to 29 across and -25 to 24 up. The vertex and glyph counts expected by the tests
    // rest on that.
    void BuildBoard() {
        MakeCamera(50.0f);
        const char* pictures[] = {"Cell", "Pellet", "Panel"};
        for (int i = 0; i < 3000; ++i) {
            SpriteRenderer& pellet =
                Place({float(i % 60) - 30, float(i / 60) - 25, 0}, "Pellet").AddComponent<SpriteRenderer>();
            pellet.SetSprite(pictures[i % 3]);
            pellet.Tint = Color::FromHsv(float(i % 7) / 7, 1, 1);
        }
        auto cells = std::make_shared<Material>(ShaderKind::Sprite, "Cells");
        auto names = std::make_shared<Material>(ShaderKind::Text, "Names");
        names->SetFloat("_OutlineWidth", 0.08f);
        names->SetColor("_OutlineColor", Color{0, 0, 0, 0.6f});
        const Atlas& atlas = RenderWorld::Current().GetAtlas();
        for (int i = 0; i < 300; ++i) {
            SceneObject& cell = Place({float(i % 30) - 15, float(i / 30), 0}, "Cell");
            MeshRenderer& mesh = cell.AddComponent<MeshRenderer>();
            mesh.Shape = Mesh::Disc(32);
            mesh.SharedMaterial = cells;
            mesh.SortingOrder = i;
            MaterialPropertyBlock block;
            // The block names the picture by its rectangle in the atlas, texture 0, so cells with
            // different pictures still read one texture and can share a draw call.
            block.SetTexture("_MainTex", MaterialTexture{atlas.Find(pictures[i % 2])->Uv, 0});
            block.SetColor("_Color", Color::FromHsv(float(i % 11) / 11, 0.7f, 1));
            mesh.SetPropertyBlock(block);
            TextRenderer& name = cell.CreateChild("Name").AddComponent<TextRenderer>();
            name.Text = i % 2 ? "Zoë" : "Ёжик";
            name.FontSize = 0.3f;
            name.SharedMaterial = names;
            // Sharing the cell's order puts a mesh and a text in each of the 300 orders, so the
            // texts can't be gathered into a run of their own without breaking the order.
            name.SortingOrder = i;
        }
    }
};

TEST_F(BatchingTest, ThreeThousandSpritesAndThreeHundredNamedCellsTakeAtMostFourDrawCalls) {
    BuildBoard();
    Frame();
    ASSERT_EQ(Drawn().Views.size(), 1u);
    EXPECT_LE(Drawn().Batches.size(), 4u);
    std::size_t glyphs = 0;
    std::uint32_t indices = 0;
    for (const Vertex& vertex : Drawn().Vertices) glyphs += vertex.Kind == VertexKind::Glyph;
    for (const DrawBatch& batch : Drawn().Batches) indices += batch.IndexCount;
    EXPECT_EQ(indices, Drawn().Indices.size()) << "every triangle is in a batch";
    // Three or four letters a name, each drawn twice: its outline and its face.
    EXPECT_EQ(glyphs, 150u * (3 + 4) * 4 * 2);
}

TEST_F(BatchingTest, ASteadyBoardBuildsItsDrawListWithoutAllocating) {
    BuildBoard();
    // These frames let the buffers grow to the board's size. They must run before the counter
    // exists, or that first growth would be counted.
    Frame(2);
    const std::size_t vertices = Drawn().Vertices.size();
    Testing::AllocationCounter allocations;
    Frame();
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(Drawn().Vertices.size(), vertices);
}

TEST_F(BatchingTest, ATextMaterialOutlinesTheTextAndSwappingItRestylesIt) {
    MakeCamera();
    TextRenderer& name = Place({0, 0, 0}, "Name").AddComponent<TextRenderer>();
    name.Text = "Zoë";
    Frame();
    const std::size_t plain = Drawn().Vertices.size();
    auto outlined = std::make_shared<Material>(ShaderKind::Text, "Outlined");
    outlined->SetFloat("_OutlineWidth", 0.1f);
    outlined->SetColor("_OutlineColor", Color{1, 0, 0, 1});
    name.SharedMaterial = outlined;
    Frame();
    EXPECT_EQ(Drawn().Vertices.size(), plain * 2) << "an outline copy under each glyph";
    EXPECT_EQ(Drawn().Vertices.front().Tint, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Drawn().Materials[Drawn().Batches[0].Material], kDefaultDrawMaterial)
        << "the outline is in the vertices, so the text shares the sprites' run";
    // With no material the outline copies must go again, which brings the count back to the one
    // taken first.
    name.SharedMaterial = nullptr;
    Frame();
    EXPECT_EQ(Drawn().Vertices.size(), plain);
}

}  // namespace
}  // namespace Mitosa
