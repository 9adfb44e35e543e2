/*
 * Checks how materials and textures on graphics split the drawn output into batches. Tests change
 * a material or a texture between frames and then read the batches, the materials they index and
 * the vertices. Neighbouring graphics that can be drawn alike share a batch, so the number and
 * order of batches show where the drawing state changes.
 */
#include <gtest/gtest.h>

#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/label.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/text_label_layout.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"

namespace Mitosa {
namespace {

class GraphicMaterialTest : public Testing::CanvasTest {
protected:
    // Labels need a layout to turn text into glyph quads, so it is installed before a test draws
    // one.
    GraphicMaterialTest() { TextLabelLayout::Install(); }

    // The program of each batch in drawing order. A batch holds an index into the list of
    // materials, not the material itself.
    std::vector<ShaderKind> Programs() const {
        std::vector<ShaderKind> programs;
        for (const DrawBatch& batch : Drawn().Batches) programs.push_back(Drawn().Materials[batch.Material].Program);
        return programs;
    }
};

TEST_F(GraphicMaterialTest, GraphicsSwapMaterialsAtRunTimeAndLabelsKeepTheirRun) {
    Canvas& canvas = MakeCanvas();
    UIImage& first = ImageBox(canvas.Owner(), {-100, 0}, {50, 50});
    UIImage& second = ImageBox(canvas.Owner(), {0, 0}, {50, 50});
    Label& label = Box(canvas.Owner(), {100, 0}, {200, 50}).AddComponent<Label>();
    label.SetText("Zoë");
    Frame();
    // Images and text share one material; the images before the first glyph are drawn without the glyph path.
    ASSERT_EQ(Programs(), (std::vector{ShaderKind::Sprite, ShaderKind::Sprite}));
    EXPECT_EQ(Drawn().Batches[0].Material, Drawn().Batches[1].Material);
    EXPECT_FALSE(Drawn().Batches[0].Glyphs);
    EXPECT_TRUE(Drawn().Batches[1].Glyphs);
    const std::size_t plain = Drawn().Vertices.size();

    // Both images take the same material object, which is why they still fit into one batch below.
    auto grey = std::make_shared<Material>(ShaderKind::Grayscale, "Grey");
    first.SetMaterial(grey);
    second.SetMaterial(grey);
    auto outlined = std::make_shared<Material>(ShaderKind::Text, "Outlined");
    outlined->SetFloat("_OutlineWidth", 0.1f);
    label.SetMaterial(outlined);
    Frame();
    EXPECT_EQ(Programs(), (std::vector{ShaderKind::Grayscale, ShaderKind::Sprite}));
    // "Zoë" has three glyphs, and the outline adds one quad of four vertices to each, 12 in all.
    // The label's batch still runs the Sprite program: its font material shows in the vertices
    // instead.
    EXPECT_EQ(Drawn().Vertices.size(), plain + 3 * 4) << "the font material outlines every glyph";

    // Writing to an image's own copy reaches that image alone.
    const MaterialRef own = grey->Instantiate();
    // The copy is assigned first and written to afterwards, so the new amount has to reach the
    // frame through the shared object. The first image keeps the amount of 1, and the differing
    // materials now need a batch each.
    second.SetMaterial(own);
    own->SetFloat("_Amount", 0.25f);
    Frame();
    ASSERT_EQ(Programs(), (std::vector{ShaderKind::Grayscale, ShaderKind::Grayscale, ShaderKind::Sprite}));
    EXPECT_FLOAT_EQ(Drawn().Materials[Drawn().Batches[0].Material].Parameters[0].x, 1.0f);
    EXPECT_FLOAT_EQ(Drawn().Materials[Drawn().Batches[1].Material].Parameters[0].x, 0.25f);
}

TEST_F(GraphicMaterialTest, ARawImageShowsARenderTextureUntilItIsDestroyed) {
    Canvas& canvas = MakeCanvas();
    auto texture = std::make_unique<RenderTexture>(64, 64);
    RawImage& raw = Box(canvas.Owner(), {0, 0}, {100, 100}).AddComponent<RawImage>();
    // The image holds only the texture's id and does not keep it alive, so the id stays set after
    // the texture is destroyed below.
    raw.Target = texture->Id();
    ImageBox(canvas.Owner(), {200, 0}, {10, 10});
    Frame();
    ASSERT_EQ(Drawn().Batches.size(), 2u);
    EXPECT_EQ(Drawn().Materials[Drawn().Batches[0].Material].Texture, texture->Id());
    EXPECT_EQ(Drawn().Materials[Drawn().Batches[1].Material].Texture, 0u) << "the next graphic reads the atlas";
    // Starting from the opposite ends lets the first vertex replace both, and the loop ends with
    // the bounds of the raw image's four corners.
    Vector2 low(1.0f), high(0.0f);
    for (std::size_t i = 0; i < 4; ++i) {
        low = glm::min(low, Drawn().Vertices[i].Uv);
        high = glm::max(high, Drawn().Vertices[i].Uv);
    }
    EXPECT_EQ(low, Vector2(0, 0)) << "the whole texture";
    EXPECT_EQ(high, Vector2(1, 1));

    texture.reset();
    Frame();
    EXPECT_EQ(Drawn().Batches.size(), 1u);
    EXPECT_EQ(Drawn().Vertices.size(), 4u) << "a destroyed texture shows nothing";
}

}  // namespace
}  // namespace Mitosa
