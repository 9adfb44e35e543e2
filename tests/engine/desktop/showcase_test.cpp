// Draws the widget showcase offscreen, as the program does with no display, at the reference size and at twice it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_types.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/layout_rebuilder.h"
#include "engine/canvas/sdf_input_field.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text_label_layout.h"
#include "engine/desktop/atlas_loader.h"
#include "engine/desktop/gl_renderer.h"
#include "engine/desktop/png_file.h"
#include "engine/desktop/window.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/glyph_atlas.h"
#include "engine/render/text/text_layout_cache.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_loader.h"
#include "engine/scene/world.h"
#include "support/allocations.h"

namespace Mitosa {
namespace {

// The size in which the positions in these tests are given; the world and the screen are reached
// from it by scaling.
constexpr Vector2 kReference{1280, 720};
// The view is 12 units high for 720 reference pixels, so one unit is 60 pixels.
constexpr float kViewHalfHeight = 6.0f;
/// Where the deformed cell sits, in reference pixels from the top left, and how wide it is.
constexpr Vector2 kCellCentre{640, 248};
// At 60 pixels to the unit this makes the cell about 4.17 units wide.
constexpr float kCellDiameter = 250;

using Rgb = std::array<int, 3>;

// Also used for the blurred shapes, which leave Colour empty because their tint is set in code.
struct Pellet {
    Vector2 At;
    float Diameter;
    const char* Colour;
};

/// Food scattered over the background, in reference pixels from the top left.
constexpr std::array kPellets{
    Pellet{{470, 110}, 12, "#FFC83D"}, Pellet{{812, 150}, 10, "#38C6F4"}, Pellet{{452, 330}, 9, "#FF6B6B"},
    Pellet{{835, 372}, 12, "#5BE37D"}, Pellet{{560, 392}, 8, "#EAF6F8"},  Pellet{{760, 86}, 9, "#FF6B6B"},
    Pellet{{1100, 40}, 10, "#5BE37D"}, Pellet{{980, 62}, 8, "#FFC83D"},   Pellet{{1210, 70}, 9, "#38C6F4"},
    Pellet{{720, 408}, 10, "#38C6F4"},
};

/// A disc whose rim is pushed in and out, as a cell squeezed by its neighbours looks.
Mesh DeformedDisc() {
    constexpr int kRim = 64;
    Mesh disc = Mesh::Disc(kRim);
    std::vector<Vector3> moved(disc.Vertices().begin(), disc.Vertices().end());
    // Starts at 1 and leaves the first vertex in place as the centre; the others are pushed along
    // their own direction.
    for (std::size_t i = 1; i < moved.size(); ++i) {
        const float angle = std::atan2(moved[i].y, moved[i].x);
        // The two waves add up to at most 0.105, so the rim stays between 0.895 and 1.105 of its
        // radius. The factors 3 and 5 must be whole numbers, or the rim would not meet itself
        // where the angle jumps from pi to -pi.
        const float push = 1.0f + 0.07f * std::sin(3 * angle) + 0.035f * std::sin(5 * angle + 1.0f);
        moved[i] = Vector3(Vector2(moved[i]) * push, 0.0f);
    }
    disc.SetVertices(moved);
    return disc;
}

// Moves the origin to the middle of the picture and turns y upwards. The cell's centre (640, 248)
// becomes x = 0 and y = (360 - 248) / 60, about 1.87.
Vector2 ToWorld(Vector2 reference, float unitsPerPixel) {
    return Vector2(reference.x - kReference.x / 2, kReference.y / 2 - reference.y) * unitsPerPixel;
}

// The parameter is the size of the window in pixels. Each test gets a new engine, window and
// scene, so what one test clicks or types does not reach the next.
class ShowcaseTest : public testing::TestWithParam<Vector2Int> {
protected:
    void SetUp() override {
        const Vector2Int size = GetParam();
        // Taken from the height alone: 1 for 720 and 2 for 1440. The width fits as well, because
        // both sizes have the shape of the reference.
        _scale = float(size.y) / kReference.y;
        std::string error;
        _video = DesktopVideo::Start(true, error);
        ASSERT_TRUE(_video) << error;
        _window = Window::Open("Showcase", size, error);
        ASSERT_TRUE(_window) << error;
        // OpenGL calls need a current context, so the renderer can be created only once there is a
        // window.
        _renderer = GlRenderer::Create(error);
        ASSERT_TRUE(_renderer) << error;
        Screen::Current().Report(_window->DrawableSize(), _scale);
        // The sprites are asked for at twice the scale of the screen: 2 for the smaller size and 4
        // for the larger.
        std::optional<Atlas> atlas = LoadAtlas("Sprites", _scale * 2.0f, error);
        ASSERT_TRUE(atlas) << error;
        RenderWorld::Current().SetAtlas(std::move(*atlas));
        GlyphAtlas::Current().PrebakeCommonScripts();
        TextLabelLayout::Install();
        // The types are registered before Build(), which instantiates a template made of such
        // components.
        RegisterRenderTypes();
        RegisterCanvasTypes();
        Build();
    }

    // The renderer goes first, while the window and its context still exist to release what it
    // holds. The video is left to the fixture's destructor, which runs later.
    void TearDown() override {
        _renderer.reset();
        _window.reset();
    }

    void Build() {
        SceneObject& eye = World::Current().Add(std::make_unique<SceneObject>("Camera"));
        // The camera stands at depth -10. The cell lies at 0, the pellets at 1 and the blurred
        // shapes at 2, each layer farther away than the one before.
        eye.SetLocalPosition({0, 0, -10});
        Camera& camera = eye.AddComponent<Camera>();
        camera.OrthographicSize = kViewHalfHeight;
        camera.Background = *Color::FromHex("#0B1E2A");

        // 12 units over 720 pixels, or 1/60. It depends on the reference size only, so the scene
        // is the same at both window sizes.
        const float unitsPerPixel = kViewHalfHeight * 2 / kReference.y;
        SceneObject& cell = World::Current().Add(std::make_unique<SceneObject>("Cell"));
        cell.SetLocalPosition(Vector3(ToWorld(kCellCentre, unitsPerPixel), 0));
        cell.SetLocalScale(Vector3(kCellDiameter * unitsPerPixel, kCellDiameter * unitsPerPixel, 1));
        MeshRenderer& disc = cell.AddComponent<MeshRenderer>();
        disc.Shape = DeformedDisc();
        disc.SetSprite("Cell");
        disc.Tint = *Color::FromHex("#5BE37D");

        // Faint shapes far out of focus, as under a microscope.
        for (const Pellet& blur :
             {Pellet{{520, 170}, 220, ""}, Pellet{{900, 640}, 300, ""}, Pellet{{160, 700}, 260, ""}}) {
            SceneObject& shape = World::Current().Add(std::make_unique<SceneObject>("Blur"));
            shape.SetLocalPosition(Vector3(ToWorld(blur.At, unitsPerPixel), 2));
            SpriteRenderer& sprite = shape.AddComponent<SpriteRenderer>();
            sprite.SetSprite("Ui/Dot");
            sprite.Size = Vector2(blur.Diameter * unitsPerPixel);
            sprite.Tint = Color{0.22f, 0.78f, 0.96f, 0.05f};
        }
        for (const Pellet& pellet : kPellets) {
            SceneObject& food = World::Current().Add(std::make_unique<SceneObject>("Pellet"));
            food.SetLocalPosition(Vector3(ToWorld(pellet.At, unitsPerPixel), 1));
            SpriteRenderer& sprite = food.AddComponent<SpriteRenderer>();
            sprite.SetSprite("Pellet");
            sprite.Size = Vector2(pellet.Diameter * unitsPerPixel);
            sprite.Tint = *Color::FromHex(pellet.Colour);
        }

        SceneObject* showcase = TemplateLoader::Current().Instantiate("Templates/Showcase");
        // A failure here leaves only Build(), but googletest then skips the test body, so no test
        // goes on with a null _showcase.
        ASSERT_NE(showcase, nullptr);
        _showcase = showcase;
        showcase->GetComponent<Canvas>()->WorldCamera = &camera;
        Dropdown& language = *showcase->Find("Controls/Language")->GetComponent<Dropdown>();
        language.SetOptions({{"English"}, {"Русский"}, {"Français"}, {"Português"}});
        // Counts from zero, so this shows the second language. The widget test later picks index
        // 2, which is therefore a real change.
        language.SetValue(1);
        // The chat field holds the keyboard, with a word selected, so that caret and selection can be seen.
        _engine.Step(0.02);
        SdfInputField& chat = *showcase->Find("Controls/Chat")->GetComponent<SdfInputField>();
        chat.ActivateInputField();
        // The offsets count bytes of UTF-8, not letters: the selection runs from 14 to 20 and
        // covers the three Cyrillic letters of the last word. Counting letters would give 8 to 11
        // and cut into the first word.
        chat.Select(std::string("Привет, ").size(), std::string("Привет, как").size());
    }

    /// Draws a frame and keeps its pixels, saved beside the other test output for a person to look at.
    void DrawFrame() {
        _engine.Step(0.02, 3);
        const RenderWorld& world = RenderWorld::Current();
        // Sprites and glyphs are handed over after the steps and before the draw that uses them.
        _renderer->UseAtlas(world.GetAtlas(), world.AtlasVersion());
        _renderer->UseGlyphs(GlyphAtlas::Current());
        _renderer->Draw(world.Frame());
        const Vector2Int size = GetParam();
        // At() reads from this copy, so a test has to call DrawFrame() before it looks at a pixel.
        _frame = _renderer->ReadPixels(size.x, size.y);
        // The size is part of the name, so the two runs do not overwrite each other's picture.
        const auto file =
            std::filesystem::path(testing::TempDir()) / fmt::format("mitosa-showcase-{}x{}.png", size.x, size.y);
        std::string error;
        // Not fatal: if the picture cannot be saved the test fails, but the pixels are still
        // checked.
        EXPECT_TRUE(SavePng(_frame, file, error)) << error;
    }

    InputDevices& Feed() { return InputSystem::Current().Devices(); }
    /// Points are in reference pixels from the top left; the devices take screen pixels from the bottom left.
    void MoveTo(Vector2 reference) {
        // At the larger size the point (200, 168) becomes x = 400 and y = 1440 - 336 = 1104.
        Feed().MouseMoved({reference.x * _scale, float(GetParam().y) - reference.y * _scale});
        _engine.Step(0.02);
    }
    // The move and the press go into the same frame, so the button goes down at the new point
    // without a frame of hovering first.
    void Press(Vector2 reference) {
        Feed().MouseMoved({reference.x * _scale, float(GetParam().y) - reference.y * _scale});
        Feed().MouseButtonDown(MouseButton::Left);
        _engine.Step(0.02);
    }
    void Release() {
        Feed().MouseButtonUp(MouseButton::Left);
        _engine.Step(0.02);
    }
    // The press and the release are stepped separately, so the widgets see them in two frames.
    void Click(Vector2 reference) {
        Press(reference);
        Release();
    }

    /// The pixel at a point given in reference pixels from the top left.
    Rgb At(Vector2 reference) const {
        // No flip here, unlike for the pointer: the rows of the picture run from the top. The
        // point must lie inside the frame, as nothing is clamped.
        const int x = int(reference.x * _scale), y = int(reference.y * _scale);
        // Four bytes to a pixel, of which the first three are the colour.
        const std::uint8_t* pixel = _frame.Row(y) + x * 4;
        return {pixel[0], pixel[1], pixel[2]};
    }

    static void ExpectNear(const Rgb& seen, const char* hex, const char* what) {
        const Color32 wanted = Color32::From(*Color::FromHex(hex));
        const Rgb expected{wanted.R, wanted.G, wanted.B};
        for (int i = 0; i < 3; ++i) {
            // Allows 6 steps out of 255 in each channel, so small rounding and blending
            // differences pass while a wrong colour does not.
            EXPECT_NEAR(seen[i], expected[i], 6) << what << ": channel " << i;
        }
    }

    // Declared first, so the engine outlives the video, the window and the renderer.
    Engine _engine{EngineOptions{.VirtualClock = true}};
    std::unique_ptr<DesktopVideo> _video;
    std::unique_ptr<Window> _window;
    std::unique_ptr<GlRenderer> _renderer;
    float _scale = 1;
    // A plain pointer that owns nothing; it is set once the template has been instantiated.
    SceneObject* _showcase = nullptr;
    Image _frame;
};

TEST_P(ShowcaseTest, DrawsEveryWidgetAndClipsTheScrolledList) {
    DrawFrame();
    ExpectNear(At({640, 60}), "#0B1E2A", "the background");
    ExpectNear(At({60, 168}), "#5BE37D", "the play button");
    ExpectNear(At({700, 120}), "#0B1E2A", "the background beside the cards");
    // The rows start 28 above the list's top at 160, one every 72; the list ends at 680, inside the card.
    ExpectNear(At({1120, 170}), "#163447", "the first row, cut off");
    // y = 152 lies between the start of the first row at 132 and the top of the list at 160, so a
    // row drawn without clipping would reach into this part of the card.
    ExpectNear(At({1000, 152}), "#102737", "the card above the list, where the first row is cut off");
    // The eighth row starts at 132 + 7 * 72 = 636, so 660 is inside it; the list cuts it off at
    // 680.
    ExpectNear(At({1120, 660}), "#163447", "the last row shown");
    ExpectNear(At({1000, 688}), "#102737", "the card below the list, where the rows are cut off");
    // The rim is pushed in to no less than 0.895 * 125, about 112 pixels, so a point 70 from the
    // centre is inside the disc whatever the angle. The checks ask only that green dominates, not
    // for an exact colour.
    const Rgb cell = At(kCellCentre + Vector2(-70, 0));
    EXPECT_GT(cell[1], cell[0] + 40) << "the cell is green";
    EXPECT_GT(cell[1], cell[2]) << "the cell is green";
}

TEST_P(ShowcaseTest, AnUnchangedScreenLaysOutShapesAndAllocatesNothing) {
    // The first frames do the layout, shaping and allocation; the counts are taken only after
    // them.
    DrawFrame();
    const auto rebuilds = LayoutRebuilder::Current().Rebuilds();
    const int shaped = TextLayoutCache::Current().ShapeCount();
    const std::size_t drawn = RenderWorld::Current().Frame().Vertices.size();
    {
        // Counts only within this block, so the checks that follow are left out.
        Testing::AllocationCounter counter;
        _engine.Step(0.02, 5);
        EXPECT_EQ(counter.Count(), 0u);
    }
    EXPECT_EQ(LayoutRebuilder::Current().Rebuilds(), rebuilds);
    EXPECT_EQ(TextLayoutCache::Current().ShapeCount(), shaped);
    // Without this, a screen that had stopped drawing altogether would pass the other checks.
    EXPECT_EQ(RenderWorld::Current().Frame().Vertices.size(), drawn) << "and it still draws all of it";
}

TEST_P(ShowcaseTest, ItsWidgetsAnswerThePointerAndTheKeyboard) {
    SceneObject& controls = *_showcase->Find("Controls");
    int played = 0;
    controls.Find("Play")->GetComponent<Button>()->Clicked.Subscribe([&] { ++played; });
    // Each click steps the engine twice, so its effect can be checked straight afterwards.
    Click({200, 168});
    EXPECT_EQ(played, 1);

    Click({80, 322});
    EXPECT_FALSE(controls.Find("Sound")->GetComponent<Toggle>()->IsOn());
    Slider& volume = *controls.Find("Volume")->GetComponent<Slider>();
    // Pressed at the left end, dragged to the right end and released, each in a frame of its own,
    // so the slider has to follow the movement and not just the press.
    Press({62, 368});
    MoveTo({386, 368});
    Release();
    EXPECT_NEAR(volume.Value(), 1.0f, 0.01f);

    Dropdown& language = *controls.Find("Language")->GetComponent<Dropdown>();
    Click({200, 452});
    ASSERT_TRUE(language.IsExpanded());
    // The open list hangs below the field, and this point lies on its third entry.
    Click({200, 598});
    EXPECT_EQ(language.Value(), 2);
    EXPECT_EQ(language.CaptionText->Text(), "Français");
    EXPECT_FALSE(language.IsExpanded());

    InputField& name = *controls.Find("Name")->GetComponent<InputField>();
    // The chat field has held the keyboard since Build(), so this click must also take the focus
    // away from it.
    Click({200, 550});
    ASSERT_TRUE(name.IsFocused());
    EXPECT_FALSE(controls.Find("Chat")->GetComponent<SdfInputField>()->IsFocused());
    // All four key events fall into one frame. At its end neither key is down, so the field has to
    // go by the events in their order to see Ctrl held when A was pressed.
    Feed().KeyDown(Key::LeftCtrl);
    Feed().KeyDown(Key::A);
    Feed().KeyUp(Key::A);
    Feed().KeyUp(Key::LeftCtrl);
    _engine.Step(0.02);
    EXPECT_EQ(name.SelectedText(), "Zoë Ærøskøbing") << "a shortcut whose keys all went up within the frame";
    // The text typed replaces the selection, which is the whole name, so nothing of the old text
    // may be left.
    Feed().TextInput("Ёжик");
    _engine.Step(0.02);
    EXPECT_EQ(name.Text(), "Ёжик");
    EXPECT_EQ(name.TextComponent->Text(), "Ёжик");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShowcaseTest, testing::Values(Vector2Int{1280, 720}, Vector2Int{2560, 1440}),
                         [](const testing::TestParamInfo<Vector2Int>& info) {
                             // Gives names such as 1280x720; googletest accepts only letters,
                             // digits and underscores in them.
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}  // namespace
}  // namespace Mitosa
