/*
 * Builds small scenes, draws frames and compares the resulting views, batches, vertices and
 * indices with counts and positions worked out by hand. Most tests go through the fixture's world,
 * where renderers are culled per camera, sorted and written into one list; one test drives a
 * DrawList directly to pin down how a run is split. Scene changes reach the list, and what
 * IsVisible answers, with the next Frame. Many checks rely on quads being written as four vertices
 * and six indices, from the lower left corner with the upper right one third.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_loader.h"
#include "render_fixture.h"
#include "support/allocations.h"
#include "support/log_watch.h"

namespace Mitosa {
namespace {

using Testing::RenderTest;

class DrawListTest : public RenderTest {
protected:
    // The picture's name also names the object. The reference points to the component the scene
    // object owns, so it can be used for as long as that object lives.
    SpriteRenderer& MakeSprite(Vector3 position, std::string_view sprite = "Pellet") {
        SpriteRenderer& renderer = Place(position, std::string(sprite)).AddComponent<SpriteRenderer>();
        renderer.SetSprite(sprite);
        return renderer;
    }

    /// The centres of the drawn quads, in the order drawn.
    std::vector<Vector2> QuadCentres() const {
        std::vector<Vector2> centres;
        // Vertices 0 and 2 of a quad are opposite corners, so their mean is its centre. Stepping
        // by four fits scenes of plain sprites alone; a mesh or a sliced sprite would shift the
        // groups. Writing the bound as i + 3 also keeps an empty list from wrapping the unsigned
        // size.
        for (std::size_t i = 0; i + 3 < Drawn().Vertices.size(); i += 4) {
            centres.push_back((Drawn().Vertices[i].Position + Drawn().Vertices[i + 2].Position) * 0.5f);
        }
        return centres;
    }
};

TEST_F(DrawListTest, SortsByLayerThenOrderThenFarToNear) {
    MakeCamera();
    const int front = SortingLayers::Current().Add("Front");
    // x tells each one apart; the list says the order they must be drawn in.
    SpriteRenderer& inFront = MakeSprite({4, 0, 5});
    inFront.SortingLayer = front;
    SpriteRenderer& highOrder = MakeSprite({3, 0, 0});
    highOrder.SortingOrder = 2;
    MakeSprite({2, 0, -1});  // near
    MakeSprite({1, 0, 1});   // far
    // This is the nearest sprite, yet its order of -1 draws it before the others. Only between
    // equal orders does depth decide: z 1 goes before z -1.
    SpriteRenderer& lowOrder = MakeSprite({0, 0, -5});
    lowOrder.SortingOrder = -1;

    Frame();
    const std::vector<Vector2> expected{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    EXPECT_EQ(QuadCentres(), expected);
}

TEST_F(DrawListTest, SpritesAndMeshesOfMixedPicturesShareOneBatch) {
    MakeCamera(50.0f);
    const char* pictures[] = {"Cell", "Pellet", "Panel"};
    for (int i = 0; i < 3000; ++i) {
        SpriteRenderer& sprite = MakeSprite({float(i % 60) - 30, float(i / 60) - 25, 0}, pictures[i % 3]);
        sprite.Tint = Color::FromHsv(float(i % 7) / 7, 1, 1);
    }
    for (int i = 0; i < 300; ++i) {
        // The rising depth puts the meshes behind the sprites, from 0 to 2.99, so sorting has to
        // mix both kinds of renderer in one run.
        MeshRenderer& mesh = Place({float(i % 30) - 15, float(i / 30), float(i) * 0.01f}).AddComponent<MeshRenderer>();
        mesh.Shape = Mesh::Disc(32);
        mesh.SetSprite(pictures[i % 2]);
    }

    Frame();
    ASSERT_EQ(Drawn().Views.size(), 1u);
    ASSERT_EQ(Drawn().Batches.size(), 1u);
    // A disc of 32 sides has a centre and 32 rim vertices, and one triangle a side. That makes
    // 12000 + 9900 vertices and 18000 + 28800 indices.
    EXPECT_EQ(Drawn().Vertices.size(), 3000u * 4 + 300u * 33);
    EXPECT_EQ(Drawn().Batches[0].IndexCount, 3000u * 6 + 300u * 32 * 3);
    EXPECT_EQ(Drawn().Indices.size(), Drawn().Batches[0].IndexCount);
}

// No world or camera is needed here, since the list is fed by hand. Once a run has met a glyph,
// later pictures stay in the glyph batch, so a run gives two batches at the most, however often
// the kinds alternate.
TEST(DrawListRuns, ARunIsSplitOnceWhereItsGlyphsStart) {
    // Only the kind matters to the split, so the four corners may coincide. Each call adds six
    // indices.
    const auto quad = [](DrawList& list, VertexKind kind) {
        Vertex vertex;
        vertex.Kind = kind;
        list.AddQuad(vertex, vertex, vertex, vertex);
    };
    DrawMaterial sprite;
    DrawMaterial grey;
    grey.Program = ShaderKind::Grayscale;
    struct Case {
        const char* Name;
        std::vector<VertexKind> Quads;
        std::vector<std::pair<std::uint32_t, bool>> Batches;  // index count, glyphs
    };
    const VertexKind p = VertexKind::Picture, g = VertexKind::Glyph;
    const Case cases[] = {
        {"pictures only", {p, p, p}, {{18, false}}},
        {"text first", {g, p, g}, {{18, true}}},
        {"pictures, then text and pictures", {p, p, g, p, g}, {{12, false}, {18, true}}},
    };
    for (const Case& each : cases) {
        DrawList list;
        list.BeginView({});
        list.Use(sprite);
        for (const VertexKind kind : each.Quads) quad(list, kind);
        // Finish closes the run that is still open, so the batches are read after it.
        list.Finish();
        std::vector<std::pair<std::uint32_t, bool>> batches;
        for (const DrawBatch& batch : list.Batches) batches.emplace_back(batch.IndexCount, batch.Glyphs);
        EXPECT_EQ(batches, each.Batches) << each.Name;
    }

    // A run that is opened again after a material wrote nothing keeps its start, and is split where its text begins.
    DrawList list;
    list.BeginView({});
    list.Use(sprite);
    quad(list, p);
    // Grey gets no quad, so it must leave no batch behind and must not cut the sprite run in two.
    // The pictures before and after it add up to 12 indices.
    list.Use(grey);
    list.Use(sprite);
    quad(list, p);
    quad(list, g);
    list.Finish();
    ASSERT_EQ(list.Batches.size(), 2u);
    EXPECT_EQ(list.Batches[0].IndexCount, 12u);
    EXPECT_FALSE(list.Batches[0].Glyphs);
    EXPECT_EQ(list.Batches[1].FirstIndex, 12u);
    EXPECT_TRUE(list.Batches[1].Glyphs);
}

TEST_F(DrawListTest, CullsWhatNoCameraSeesAndReportsVisibility) {
    Camera& camera = MakeCamera();  // shows x from -8.89 to 8.89 and y from -5 to 5
    SpriteRenderer& inside = MakeSprite({0, 0, 0});
    SpriteRenderer& outside = MakeSprite({20, 0, 0});
    // The view ends at 8.889 and the sprite's centre lies at 8.959. Half its width is 0.08, so its
    // left edge at 8.879 is just inside.
    SpriteRenderer& edge = MakeSprite({5.0f * 1280 / 720 + 0.07f, 0, 0});  // 0.01 of its 0.16 units reaches in
    SpriteRenderer& hiddenLayer = MakeSprite({1, 0, 0});
    hiddenLayer.Owner().SetLayer(3);
    // The mask has one bit per layer, and clearing bit 3 hides layer 3 from this camera. The
    // sprite stands well inside the view, so nothing but the mask can cull it.
    camera.CullingMask = ~(1u << 3);

    EXPECT_FALSE(inside.IsVisible()) << "nothing is seen before a frame is drawn";
    // IsSeenBy tests against the camera at once, while IsVisible reports what the last frame
    // found.
    EXPECT_TRUE(inside.IsSeenBy(camera));
    Frame();
    EXPECT_EQ(Drawn().Vertices.size(), 8u);
    EXPECT_TRUE(inside.IsVisible());
    EXPECT_TRUE(edge.IsVisible());
    EXPECT_FALSE(outside.IsVisible());
    EXPECT_FALSE(outside.IsSeenBy(camera));
    EXPECT_FALSE(hiddenLayer.IsVisible());

    outside.Owner().SetLocalPosition({5, 0, 0});
    inside.SetEnabled(false);
    Frame();
    EXPECT_TRUE(outside.IsVisible());
    EXPECT_FALSE(inside.IsVisible());
    // The count is 8 again, but from other sprites: the moved one and the one on the edge.
    EXPECT_EQ(Drawn().Vertices.size(), 8u);

    camera.Owner().SetActive(false);
    Frame();
    EXPECT_FALSE(outside.IsVisible()) << "with no camera nothing is seen";
    EXPECT_TRUE(Drawn().Views.empty());

    // Without a window to draw on, what the cameras see is still known, and nothing is written.
    RenderWorld::Current().SetHeadless(true);
    camera.Owner().SetActive(true);
    Frame();
    EXPECT_TRUE(outside.IsVisible());
    EXPECT_FALSE(hiddenLayer.IsVisible());
    EXPECT_TRUE(Drawn().Views.empty());
    EXPECT_TRUE(Drawn().Vertices.empty());
}

TEST_F(DrawListTest, EachCameraDrawsItsOwnViewByDepth) {
    // The overlay is made first but has the higher depth, so a list in creation order would fail
    // the checks on the views.
    Camera& overlay = MakeCamera(5.0f, {100, 0});
    overlay.Depth = 1;
    overlay.ClearsBackground = false;
    Camera& world = MakeCamera(5.0f, {0, 0});
    world.Background = Color{0.1f, 0.2f, 0.3f, 1};
    world.Viewport = {0.5f, 0, 0.5f, 1};
    MakeSprite({0, 0, 0});
    MakeSprite({100, 0, 0});
    MakeSprite({101, 0, 0});

    Frame();
    ASSERT_EQ(Drawn().Views.size(), 2u);
    EXPECT_EQ(Drawn().Views[0].Clear, world.Background);
    EXPECT_EQ(Drawn().Views[0].X, 640);
    EXPECT_EQ(Drawn().Views[0].Width, 640);
    // A camera that doesn't clear leaves its view without a clear colour, which keeps what the
    // earlier view drew.
    EXPECT_FALSE(Drawn().Views[1].Clear);
    ASSERT_EQ(Drawn().Batches.size(), 2u);
    // The sprites share a material, yet a batch belongs to one view. The world camera sees one
    // quad and the overlay two.
    EXPECT_EQ(Drawn().Batches[0].IndexCount, 6u);
    EXPECT_EQ(Drawn().Batches[1].View, 1u);
    EXPECT_EQ(Drawn().Batches[1].IndexCount, 12u);
}

TEST_F(DrawListTest, ASteadyFrameAllocatesNothing) {
    MakeCamera();
    for (int i = 0; i < 50; ++i) MakeSprite({float(i % 10) - 5, float(i / 10) - 2, 0}, i % 2 ? "Cell" : "Panel");
    MeshRenderer& mesh = Place({0, 0, 0}).AddComponent<MeshRenderer>();
    mesh.Shape = Mesh::Disc(24);
    // The copy is made before counting starts and is then changed in place, so the test allocates
    // nothing of its own inside the loop.
    std::vector<Vector3> outline(mesh.Shape.Vertices().begin(), mesh.Shape.Vertices().end());
    Frame(2);

    Testing::AllocationCounter allocations;
    for (int frame = 0; frame < 3; ++frame) {
        for (Vector3& vertex : outline) vertex *= 1.01f;
        // The vertex count stays the same, so the mesh can take the new positions into the storage
        // it has. Moving the vertices makes each frame do real work.
        mesh.Shape.SetVertices(outline);
        Frame();
    }
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST_F(DrawListTest, AMissingSpriteIsLoggedAndDrawsNothing) {
    // The expectation comes before the sprite is made, so the message is awaited whether the
    // lookup happens on setting the sprite or on drawing it.
    Testing::ExpectLog("No sprite named \"Nothing\"");
    MakeCamera();
    MakeSprite({0, 0, 0}, "Nothing");
    Frame();
    EXPECT_TRUE(Drawn().Vertices.empty());
}

TEST_F(DrawListTest, PlacesASpriteByItsPivotSizeAndTransform) {
    MakeCamera();
    SpriteRenderer& cell = MakeSprite({1, 2, 0}, "Cell");  // 64 pixels at 100 a unit
    // The pivot is changed on a copy, which is then given to this renderer. With a pivot of 0, 0
    // the lower left corner sits on the object's position.
    Sprite pivoted = *cell.GetSprite();
    pivoted.Pivot = {0, 0};
    cell.SetSprite(pivoted);
    cell.Owner().SetLocalScale({2, 3, 1});
    cell.Tint = Color{1, 0, 0, 0.5f};

    Frame();
    ASSERT_EQ(Drawn().Vertices.size(), 4u);
    const Vertex& lowerLeft = Drawn().Vertices[0];
    const Vertex& upperRight = Drawn().Vertices[2];
    EXPECT_NEAR(lowerLeft.Position.x, 1.0f, 1e-5);
    EXPECT_NEAR(lowerLeft.Position.y, 2.0f, 1e-5);
    // 64 pixels make 0.64 units, and the object's scale stretches them to 1.28 by 1.92, so the
    // corner is at 2.28, 3.92.
    EXPECT_NEAR(upperRight.Position.x, 1.0f + 0.64f * 2, 1e-5);
    EXPECT_NEAR(upperRight.Position.y, 2.0f + 0.64f * 3, 1e-5);
    EXPECT_EQ(lowerLeft.Uv, Vector2(pivoted.Uv.X, pivoted.Uv.Y + pivoted.Uv.Height)) << "v runs down the sheet";
    // An alpha of 0.5 is 127.5 in a byte and rounds up to 128.
    EXPECT_EQ(lowerLeft.Tint, (Color32{255, 0, 0, 128}));
}

TEST_F(DrawListTest, NineSliceKeepsItsCornersAndShrinksThemWhenSmall) {
    MakeCamera();
    SpriteRenderer& panel = MakeSprite({0, 0, 0}, "Panel");  // 48 pixels, borders of 16, 100 pixels a unit
    panel.DrawMode = SpriteDrawMode::Sliced;
    panel.Size = {4, 2};
    Frame();
    // The slices share a grid of four by four vertices, and nine quads of six indices join them.
    // The first four vertices are the bottom row.
    ASSERT_EQ(Drawn().Vertices.size(), 16u);
    EXPECT_EQ(Drawn().Indices.size(), 54u);
    // The lambda asks Drawn anew at each call, so it can be used again after the next frame.
    const auto x = [&](int column) { return Drawn().Vertices[std::size_t(column)].Position.x; };
    EXPECT_NEAR(x(1) - x(0), 0.16f, 1e-5);
    EXPECT_NEAR(x(3) - x(2), 0.16f, 1e-5);
    EXPECT_NEAR(x(3) - x(0), 4.0f, 1e-5);
    const Rect& uv = panel.GetSprite()->Uv;
    // A border of 16 out of 48 pixels takes a third of the picture's width, however wide the panel
    // is drawn.
    EXPECT_NEAR(Drawn().Vertices[1].Uv.x - uv.X, uv.Width / 3, 1e-6);

    panel.Size = {0.2f, 0.2f};
    Frame();
    // Two borders of 0.16 don't fit in 0.2, so each shrinks to 0.1 and the middle column has no
    // width left.
    EXPECT_NEAR(x(1) - x(0), 0.1f, 1e-5);
    EXPECT_NEAR(x(2), x(1), 1e-5);
}

TEST_F(DrawListTest, WhatCannotShowIsLeftOut) {
    MakeCamera();
    SpriteRenderer& frame = MakeSprite({0, 0, 0}, "Panel");
    Sprite clear = *frame.GetSprite();
    clear.ClearMiddle = true;
    frame.SetSprite(clear);
    frame.DrawMode = SpriteDrawMode::Sliced;
    frame.Size = {4, 2};
    // The alpha is above zero, but 0.001 * 255 is about 0.26 and comes out as 0 in a byte, so the
    // sprite counts as unseen.
    MakeSprite({1, 0, 0}).Tint = Color{1, 1, 1, 0.001f};
    MeshRenderer& mesh = Place({2, 0, 0}).AddComponent<MeshRenderer>();
    mesh.Shape = Mesh::Disc(8);
    mesh.Tint = Color{1, 0, 0, 0};
    Frame();
    EXPECT_EQ(Drawn().Vertices.size(), 16u) << "only the frame, whose tint shows";
    ASSERT_EQ(Drawn().Indices.size(), 48u) << "eight quads around a clear middle";
    // Vertex 5 is the second in the second row of the grid. It is still written, because the quads
    // around the middle use it too.
    const Vertex& middle = Drawn().Vertices[5];
    for (std::size_t i = 0; i < Drawn().Indices.size(); i += 6) {
        const std::uint32_t lowerLeft = Drawn().Indices[i];
        EXPECT_NE(lowerLeft, 5u) << "the quad from the middle's lower left corner is the middle";
    }
    EXPECT_NEAR(middle.Position.x, -2.0f + 0.16f, 1e-5);
}

TEST_F(DrawListTest, MeshVerticesFollowEveryUpdate) {
    MakeCamera();
    MeshRenderer& mesh = Place({1, 0, 0}).AddComponent<MeshRenderer>();
    mesh.Shape = Mesh::Disc(8);
    mesh.Tint = Color{1, 1, 1, 0.5f};
    Frame();
    ASSERT_EQ(Drawn().Vertices.size(), 9u);
    // Vertex 0 is the disc's centre and vertex 1 the first on the rim, half a unit to the right: 1
    // + 0.5.
    EXPECT_NEAR(Drawn().Vertices[1].Position.x, 1.5f, 1e-5);
    EXPECT_EQ(Drawn().Vertices[1].Tint.A, 128);
    const Vector2 white = RenderWorld::Current().GetAtlas().White().Uv.Center();
    for (const Vertex& vertex : Drawn().Vertices) EXPECT_EQ(vertex.Uv, white) << "without a picture it reads white";

    std::vector<Vector3> dented(mesh.Shape.Vertices().begin(), mesh.Shape.Vertices().end());
    dented[1] = {0.3f, 0, 0};
    mesh.Shape.SetVertices(dented);
    Frame();
    EXPECT_NEAR(Drawn().Vertices[1].Position.x, 1.3f, 1e-5);
    // The bounds follow the new vertices. The left rim vertex wasn't moved, so the left side stays
    // at -0.5.
    EXPECT_NEAR(mesh.Shape.Bounds().X, -0.5f, 1e-5);

    // The first triple is sound, the second points past the nine vertices, and the last has two
    // indices. The call returns false but keeps the sound triangle, so false doesn't mean the mesh
    // is unchanged.
    const std::uint32_t broken[] = {0, 1, 2, 0, 2, 99, 0, 1};
    EXPECT_FALSE(mesh.Shape.SetTriangles(broken));
    EXPECT_EQ(mesh.Shape.Triangles().size(), 3u);
}

TEST_F(DrawListTest, TemplatesPlaceCamerasAndSprites) {
    // The loader must know the component types before it reads a template that names them.
    RegisterRenderTypes();
    TemplateResult result = TemplateLoader::Current().Build(R"(<Object name="Board">
  <Object name="Camera" position="0 0 -10"><Camera OrthographicSize="2" Background="#0B1E2A"/></Object>
  <Object name="Panel" position="1 0 0">
    <SpriteRenderer DrawMode="Sliced" Size="2 1" SortingOrder="3" Tint="#FF0000"/>
  </Object>
</Object>)",
                                                            "Board.xml");
    ASSERT_TRUE(result.Root) << result.Error->ToString();
    World::Current().Add(std::move(result.Root));
    Frame();
    ASSERT_EQ(Drawn().Views.size(), 1u);
    EXPECT_EQ(Drawn().Views[0].Clear, Color::FromHex("#0B1E2A"));
    ASSERT_EQ(Drawn().Vertices.size(), 4u) << "a white patch has no border to slice";
    EXPECT_EQ(Drawn().Vertices[0].Tint, (Color32{255, 0, 0, 255}));
    // The panel is 2 wide around x 1, so its left edge is at 0.
    EXPECT_NEAR(Drawn().Vertices[0].Position.x, 0.0f, 1e-5);
}

}  // namespace
}  // namespace Mitosa
