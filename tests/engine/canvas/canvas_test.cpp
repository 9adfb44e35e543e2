/*
 * Checks how a canvas sizes, orders, clips and tints what it holds by reading back rectangles and
 * the quads drawn for a frame. A test builds a small tree of scene objects under one canvas, runs
 * a frame and compares the result with worked-out numbers. After components change, another frame
 * runs before the drawn output is read again. Boxes are placed by an offset from their parent's
 * centre, so a box at {x, y} under the root is centred at (640 + x, 360 + y) on the screen.
 */
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/raw_image.h"
#include "engine/input/input_system.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/scene_object.h"
#include "support/allocations.h"

namespace Mitosa {
namespace {

using Testing::CanvasTest;

TEST_F(CanvasTest, ScalesToTheScreenFromTheReferenceSize) {
    struct Case {
        Vector2Int Screen;
        float Match;
        Vector2 ExpectedSize;
    };
    // The sizes follow from a 1280x720 reference. Matched by width, 1440x1080 is scaled by 1440 /
    // 1280 = 1.125, which leaves 1080 / 1.125 = 960 units of height. Matched by height, 2520x1080
    // is scaled by 1080 / 720 = 1.5, which leaves 2520 / 1.5 = 1680 units of width.
    const Case cases[] = {
        {{1280, 720}, 0.5f, {1280, 720}},
        {{2560, 1440}, 0.5f, {1280, 720}},
        {{1440, 1080}, 0.0f, {1280, 960}},  // 4:3 matched by width
        {{2520, 1080}, 1.0f, {1680, 720}},  // 21:9 matched by height
    };
    SceneObject& object = Place({0, 0, 0}, "Canvas");
    RectTransform& rect = object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    // One canvas goes through all the rows, so a scale kept from the previous screen would fail
    // the next row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Screen.x);
        Screen::Current().Report(c.Screen, 1.0f);
        canvas.MatchWidthOrHeight = c.Match;
        Frame();
        EXPECT_NEAR(rect.Size().x, c.ExpectedSize.x, 1e-2);
        EXPECT_NEAR(rect.Size().y, c.ExpectedSize.y, 1e-2);
        // With no camera a world unit is a pixel: the canvas covers the screen exactly.
        EXPECT_EQ(rect.WorldBounds(), (Rect{0, 0, float(c.Screen.x), float(c.Screen.y)}));
    }
}

TEST_F(CanvasTest, StandsInFrontOfItsCameraCoveringItsView) {
    Camera& camera = MakeCamera(5.0f, {3, 4});
    SceneObject& object = Place({0, 0, 0}, "Canvas");
    RectTransform& rect = object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.WorldCamera = &camera;
    Frame();
    const Rect bounds = rect.WorldBounds();
    const Rect view = camera.ViewRect();
    // Compared with the view the camera reports rather than with fixed numbers, so the check does
    // not depend on the screen's shape.
    EXPECT_NEAR(bounds.X, view.X, 1e-3);
    EXPECT_NEAR(bounds.Width, view.Width, 1e-3);
    EXPECT_NEAR(bounds.Height, view.Height, 1e-3);
    // The test sets neither of these: the canvas ends up on the "UI" layer without being told to,
    // and its world camera serves for events too.
    EXPECT_EQ(canvas.SortingLayer, SortingLayers::Current().Find("UI"));
    EXPECT_EQ(canvas.EventCamera(), &camera);
}

TEST_F(CanvasTest, DrawsBySiblingOrderAndNestedCanvasesBySortingOrder) {
    Canvas& canvas = MakeCanvas();
    SceneObject& root = canvas.Owner();
    // A canvas that overrides its sorting draws on its own, above the other at a higher order.
    SceneObject& popup = Box(root, {0, 0}, {10, 10}, "Popup");
    // The popup is the root's first child, so by sibling order its image would be drawn first;
    // only the order of 5 moves it to the end.
    Canvas& popupCanvas = popup.AddComponent<Canvas>();
    popupCanvas.OverrideSorting = true;
    popupCanvas.SortingOrder = 5;
    ImageBox(popup, {300, 0}, {10, 10});
    ImageBox(root, {100, 0}, {10, 10});
    SceneObject& panel = Box(root, {200, 0}, {10, 10});
    panel.AddComponent<UIImage>();
    ImageBox(panel, {0, 100}, {10, 10});  // a child is drawn after its parent
    // A nested canvas that does not override draws in its place among its siblings.
    Box(root, {0, 0}, {10, 10}).AddComponent<Canvas>();
    Frame();

    const std::vector<Rect> drawn = QuadBounds();
    // One quad for each of the four images. The plain boxes and the empty nested canvas have no
    // graphic and add none.
    ASSERT_EQ(drawn.size(), 4u);
    const float expectedX[] = {100, 200, 200, 300};
    for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i].Center().x, 640 + expectedX[i]) << i;
    // The panel and its child share x = 840, so y tells them apart: the child is 100 above the
    // centre, at 360 + 100 = 460.
    EXPECT_EQ(drawn[2].Center().y, 460);

    // Below the outer canvas's order the same image, at 640 + 300 = 940, is now drawn first.
    popupCanvas.SortingOrder = -5;
    Frame();
    EXPECT_EQ(QuadBounds().front().Center().x, 940);
}

TEST_F(CanvasTest, GroupsFadeTheirBranchAndMasksClipIt) {
    Canvas& canvas = MakeCanvas();
    SceneObject& faded = Box(canvas.Owner(), {-200, 0}, {100, 100});
    faded.AddComponent<CanvasGroup>().Alpha = 0.5f;
    UIImage& inner = ImageBox(faded, {0, 0}, {50, 50});
    inner.Tint = Color{1, 0, 0, 0.5f};

    SceneObject& viewport = Box(canvas.Owner(), {200, 0}, {100, 100});
    viewport.AddComponent<RectMask>();
    ImageBox(viewport, {50, 0}, {100, 40});  // half of it sticks out to the right
    ImageBox(viewport, {500, 0}, {10, 10});  // wholly outside: nothing is written

    Frame();
    const std::vector<Rect> drawn = QuadBounds();
    ASSERT_EQ(drawn.size(), 2u);
    // The group's alpha multiplies the image's own: 0.5 * 0.5 = 0.25. The faded branch comes first
    // among the siblings, so vertex 0 is its own.
    EXPECT_EQ(Drawn().Vertices[0].Tint, Color32::From({1, 0, 0, 0.25f}));
    // The viewport spans x from 790 to 890 and the image from 840 to 940, so 50 of its 100 units
    // are left.
    EXPECT_EQ(drawn[1], (Rect{840, 340, 50, 40}));
    // The cut keeps the picture where it was: the cut edge reads the middle of the patch.
    const Sprite& white = RenderWorld::Current().GetAtlas().White();
    float maxU = 0;
    // Vertices 4 to 7 are the second quad, the clipped one.
    for (std::size_t i = 4; i < 8; ++i) maxU = std::max(maxU, Drawn().Vertices[i].Uv.x);
    EXPECT_NEAR(maxU, white.Uv.X + white.Uv.Width * 0.5f, 1e-5);
}

TEST_F(CanvasTest, ImagesFillPartlyAndTakeTheirNativeSize) {
    Canvas& canvas = MakeCanvas();
    UIImage& bar = ImageBox(canvas.Owner(), {0, 0}, {200, 20});
    bar.Type = ImageType::Filled;
    bar.SetFillAmount(0.25f);
    Frame();
    // The bar spans x from 540 to 740. A quarter of 200 is 50, measured from the left end here and
    // from the right end below: 740 - 50 = 690.
    EXPECT_EQ(QuadBounds(), (std::vector<Rect>{{540, 350, 50, 20}}));

    bar.FillFromEnd = true;
    Frame();
    EXPECT_EQ(QuadBounds(), (std::vector<Rect>{{690, 350, 50, 20}}));

    // A radial fill covers that share of the area, whatever the corners it passes.
    bar.Fill = FillMethod::Radial360;
    for (const float amount : {0.1f, 0.3f, 0.5f, 0.8f, 0.95f}) {
        bar.SetFillAmount(amount);
        Frame();
        const auto& v = Drawn().Vertices;
        const auto& indices = Drawn().Indices;
        float area = 0;
        // The area is the sum of the drawn triangles. The absolute value lets either winding
        // count, and i + 2 < size keeps the unsigned comparison from wrapping when there are no
        // indices.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector2 a = v[indices[i]].Position, b = v[indices[i + 1]].Position, c = v[indices[i + 2]].Position;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        // Only a square's area grows evenly with the angle; this one is checked at the halfway mark exactly.
        if (amount == 0.5f) EXPECT_NEAR(area, 2000, 1);
        EXPECT_GT(area, 0);
    }

    UIImage& icon = ImageBox(canvas.Owner(), {0, 0}, {1, 1});
    icon.SetSprite("Cell");
    icon.SetNativeSize();
    EXPECT_EQ(icon.Rectangle()->Size(), Vector2(64, 64));

    // A frame whose middle is clear draws its rim only.
    bar.SetEnabled(false);
    icon.SetEnabled(false);
    UIImage& frame = ImageBox(canvas.Owner(), {0, 0}, {200, 100});
    frame.Type = ImageType::Sliced;
    // A copy of the atlas's sprite, so clearing the middle here does not alter the shared "Panel"
    // sprite.
    Sprite rim = *RenderWorld::Current().GetAtlas().Find("Panel");
    rim.ClearMiddle = true;
    frame.SetSprite(rim);
    Frame();
    const std::vector<Rect> quads = QuadBounds();
    // A sliced sprite is a grid of three by three, so without the middle 8 quads are left. The
    // frame spans 540 to 740 by 310 to 410; a rim of 16 would leave the middle at {556, 326, 168,
    // 68}.
    EXPECT_EQ(quads.size(), 8u);
    EXPECT_EQ(std::count(quads.begin(), quads.end(), Rect{556, 326, 168, 68}), 0) << "no middle";
    frame.SetEnabled(false);
    bar.SetEnabled(true);
    icon.SetEnabled(true);

    RawImage& raw = Box(canvas.Owner(), {0, 0}, {4, 4}).AddComponent<RawImage>();
    raw.Texture = PixelTexture{Color{0, 1, 0, 1}};
    // With the other graphics switched off, the four vertices can only come from the raw image.
    bar.SetEnabled(false);
    icon.SetEnabled(false);
    Frame();
    ASSERT_EQ(Drawn().Vertices.size(), 4u);
    EXPECT_EQ(Drawn().Vertices[0].Tint, Color32::From({0, 1, 0, 1}));
}

TEST_F(CanvasTest, OutlinesDrawUnderTheirGraphicAndSwitchedOffCanvasesHideTheirBranch) {
    Canvas& canvas = MakeCanvas();
    UIImage& framed = ImageBox(canvas.Owner(), {0, 0}, {10, 10});
    Outline& outline = framed.Owner().AddComponent<Outline>();
    outline.EffectColor = {0, 0, 0, 1};
    outline.EffectDistance = {2, 2};
    SceneObject& hidden = Box(canvas.Owner(), {0, 0}, {10, 10});
    Canvas& nested = hidden.AddComponent<Canvas>();
    ImageBox(hidden, {100, 0}, {10, 10});
    nested.SetEnabled(false);
    Frame();

    const std::vector<Rect> drawn = QuadBounds();
    // Four copies for the outline and then the graphic itself; the image under the switched-off
    // canvas would have made a sixth quad.
    ASSERT_EQ(drawn.size(), 5u);
    // The graphic is at {635, 355}. The copies are moved by the effect distance: +2 on both axes
    // for the first, -2 on both for the third.
    EXPECT_EQ(drawn[0], (Rect{637, 357, 10, 10}));
    EXPECT_EQ(drawn[2], (Rect{633, 353, 10, 10}));
    EXPECT_EQ(Drawn().Vertices[0].Tint, Color32::From(Color::Black()));
    EXPECT_EQ(drawn[4], (Rect{635, 355, 10, 10}));
    // Vertex 16 is the first one after the outline's 4 * 4 vertices, and it keeps the graphic's
    // own colour.
    EXPECT_EQ(Drawn().Vertices[16].Tint, Color32::From(Color::White()));
}

TEST_F(CanvasTest, AnUnchangedCanvasDrawsAndTakesHoverWithoutAllocating) {
    Canvas& canvas = MakeCanvas();
    canvas.Owner().AddComponent<GraphicRaycaster>();
    // The image at i = 10 has an offset of 0 and so lies under the mouse at the centre. Without it
    // the hover check below would find nothing.
    for (int i = 0; i < 20; ++i) ImageBox(canvas.Owner(), {float(i * 20 - 200), 0}, {10, 10});
    InputSystem::Current().Devices().MouseMoved({640, 360});
    // These frames let buffers grow to their working size before counting starts; a first frame
    // may well allocate.
    Frame(3);
    ASSERT_NE(EventSystem::Current().Hovered(), nullptr);
    Testing::AllocationCounter counter;
    Frame();
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(Drawn().Vertices.size(), 80u);
}

}  // namespace
}  // namespace Mitosa
