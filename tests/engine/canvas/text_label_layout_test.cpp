/*
 * Runs labels through the real text layout and checks measuring, wrapping and drawing, and that
 * idle frames neither allocate nor shape text again.
 */
#include <gtest/gtest.h>

#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/label.h"
#include "engine/canvas/text_label_layout.h"
#include "engine/render/text/text_layout_cache.h"
#include "support/allocations.h"

namespace Mitosa {
namespace {

using Testing::CanvasTest;

class TextLabelLayoutTest : public CanvasTest {
protected:
    TextLabelLayoutTest() { TextLabelLayout::Install(); }

    // Counts only glyph vertices, as the comparison adds 0 or 1 for each vertex drawn.
    std::size_t GlyphVertices() const {
        std::size_t count = 0;
        for (const Vertex& vertex : Drawn().Vertices) count += vertex.Kind == VertexKind::Glyph;
        return count;
    }
};

TEST_F(TextLabelLayoutTest, LabelsMeasureWrapAndDrawTheirTextSettingItOnce) {
    Canvas& canvas = MakeCanvas();
    SceneObject& box = Box(canvas.Owner(), {0, 0}, {120, 200});
    Label& label = box.AddComponent<Label>();
    label.SetText("Съешь же ещё этих мягких булок");
    // On one line the text is wider than its 120 wide box, so it has to wrap.
    EXPECT_GT(label.PreferredSize(0), 120.0f);
    const float wrapped = label.PreferredSize(1);
    const LabelStyle wrapping = label.Style();
    LabelStyle oneLine = wrapping;
    oneLine.Wrap = false;
    label.SetStyle(oneLine);
    // Same text and box with wrapping off: the wrapped height must exceed three single lines.
    EXPECT_GT(wrapped, label.PreferredSize(1) * 3);
    label.SetStyle(wrapping);

    Frame(3);
    // The text has 25 letters with four vertices each; its five spaces draw nothing.
    EXPECT_EQ(GlyphVertices(), 25u * 4);
    const int shaped = TextLayoutCache::Current().ShapeCount();
    {
        const Testing::AllocationCounter counter;
        Frame(3);
        EXPECT_EQ(counter.Count(), 0u);
    }
    EXPECT_EQ(TextLayoutCache::Current().ShapeCount(), shaped);
}

}  // namespace
}  // namespace Mitosa
