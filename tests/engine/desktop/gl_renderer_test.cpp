/*
 * Draws small scenes through the GL renderer and compares pixels, draw calls and index counts with
 * expected values or with a second drawing. Tests place objects in the current World;
 * PixelAfterFrame then steps the engine, hands the RenderWorld's atlas and frame to the renderer
 * and reads the result into _lastFrame. Each such call draws a new frame and overwrites that
 * image, so a test that compares two drawings must copy the first. Unless a test changes the
 * camera's size, the view is ten units over 180 rows, 18 pixels a unit, with the world's origin at
 * pixel (160, 90).
 */
#include "engine/desktop/gl_renderer.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/desktop/atlas_loader.h"
#include "engine/desktop/window.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace Mitosa {
namespace {

/// Draws offscreen, as the program does with no display, and reads the pixels back.
class GlRendererTest : public testing::Test {
protected:
    static constexpr Vector2Int kSize{320, 180};

    // A failed ASSERT returns from here at once; GoogleTest then skips the test body but still
    // runs TearDown, where resetting an empty pointer does nothing.
    void SetUp() override {
        std::string error;
        _video = DesktopVideo::Start(true, error);
        ASSERT_TRUE(_video) << error;
        _window = Window::Open("Test", kSize, error);
        ASSERT_TRUE(_window) << error;
        _renderer = GlRenderer::Create(error);
        ASSERT_TRUE(_renderer) << error;
        Screen::Current().Report(_window->DrawableSize(), 1.0f);
    }

    void TearDown() override {
        // The renderer goes while its window still exists; _video is left to the members'
        // destruction, after both.
        _renderer.reset();
        _window.reset();
    }

    SceneObject& Place(Vector3 position) {
        SceneObject& object = World::Current().Add(std::make_unique<SceneObject>());
        object.SetLocalPosition(position);
        return object;
    }

    /// The pixel at `x`, `y` from the top left after drawing a frame.
    std::array<int, 3> PixelAfterFrame(int x, int y) {
        _engine.Step(0.02);
        const RenderWorld& world = RenderWorld::Current();
        _renderer->UseAtlas(world.GetAtlas(), world.AtlasVersion());
        _renderer->Draw(world.Frame());
        _lastFrame = _renderer->ReadPixels(kSize.x, kSize.y);
        const std::uint8_t* pixel = _lastFrame.Row(y) + x * 4;
        return {pixel[0], pixel[1], pixel[2]};
    }

    // Declared first, so it is constructed before the video, window and renderer and destroyed
    // after them.
    Engine _engine{EngineOptions{.VirtualClock = true}};
    std::unique_ptr<DesktopVideo> _video;
    std::unique_ptr<Window> _window;
    std::unique_ptr<GlRenderer> _renderer;
    Image _lastFrame;
};

TEST_F(GlRendererTest, ClearsToTheCameraAndBlendsPremultipliedTints) {
    Camera& camera = Place({0, 0, -10}).AddComponent<Camera>();
    camera.Background = Color{0, 0, 1, 1};
    SpriteRenderer& red = Place({-4, 0, 0}).AddComponent<SpriteRenderer>();
    red.Size = {2, 2};
    red.Tint = Color{1, 0, 0, 1};
    SpriteRenderer& halfGreen = Place({4, 0, 0}).AddComponent<SpriteRenderer>();
    halfGreen.Size = {2, 2};
    halfGreen.Tint = Color{0, 1, 0, 0.5f};

    // The view is 160/9 units wide: x = -4 is at pixel 88, x = 4 at 232; y = 0 is row 90.
    EXPECT_EQ(PixelAfterFrame(10, 10), (std::array<int, 3>{0, 0, 255}));
    const auto redPixel = PixelAfterFrame(88, 90);
    EXPECT_EQ(redPixel, (std::array<int, 3>{255, 0, 0}));
    const auto blended = PixelAfterFrame(232, 90);
    // Green adds 0.5 × 255, about 128, and half of the blue background stays, about 127. Were the
    // colour not multiplied by its alpha first, green would reach 255.
    EXPECT_NEAR(blended[1], 128, 2);
    EXPECT_NEAR(blended[2], 127, 2);
    EXPECT_EQ(blended[0], 0);
}

TEST_F(GlRendererTest, DrawsThousandsOfMixedShapesInOneCall) {
    Camera& camera = Place({0, 0, -10}).AddComponent<Camera>();
    // The view is now 80 units tall and about 142 wide, so the 60 by 50 grid of sprites and the 30
    // by 10 grid of discs lie wholly inside it.
    camera.OrthographicSize = 40;
    for (int i = 0; i < 3000; ++i) {
        SpriteRenderer& sprite = Place({float(i % 60) - 30, float(i / 60) - 25, 0}).AddComponent<SpriteRenderer>();
        sprite.Tint = Color::FromHsv(float(i % 5) / 5, 1, 1);
    }
    for (int i = 0; i < 300; ++i) {
        MeshRenderer& mesh = Place({float(i % 30) - 15, float(i / 30), -1}).AddComponent<MeshRenderer>();
        mesh.Shape = Mesh::Disc(32);
    }
    // The pixel does not matter, only the frame drawn: five tints and two kinds of renderer must
    // still share one batch.
    PixelAfterFrame(0, 0);
    EXPECT_EQ(_renderer->DrawCalls(), 1);
}

TEST_F(GlRendererTest, DrawsIntoRenderTexturesTheRightWayUpAndRunsEachShader) {
    Camera& camera = Place({0, 0, -10}).AddComponent<Camera>();
    camera.Background = Color{0, 0, 1, 1};
    // A texture that shows green over red, drawn on a quad at x = -4.
    RenderTexture texture(64, 64);
    // At x = 100 this scene is far outside the main view, which ends near x = 8.9, so it shows
    // only through the texture. Size 1 spans y from -1 to 1: the green sprite covers 0 to 1 and
    // the red background remains below.
    Camera& offscreen = Place({100, 0, -10}).AddComponent<Camera>();
    offscreen.OrthographicSize = 1;
    offscreen.TargetTexture = texture.Id();
    offscreen.Background = Color{1, 0, 0, 1};
    SpriteRenderer& green = Place({100, 0.5f, 0}).AddComponent<SpriteRenderer>();
    green.Size = {2, 1};
    green.Tint = Color{0, 1, 0, 1};
    SceneObject& screenObject = Place({-4, 0, 0});
    // Four units tall, the quad covers rows 54 to 126, so rows 70 and 110 fall in its upper and
    // lower halves.
    screenObject.SetLocalScale({4, 4, 1});
    MeshRenderer& screen = screenObject.AddComponent<MeshRenderer>();
    auto shows = std::make_shared<Material>();
    shows->SetTexture(MaterialPropertyNames::MainTex, texture.AsTexture());
    screen.SharedMaterial = shows;
    // A red square turned grey at x = 4, and red added to the blue background at y = 3.
    SpriteRenderer& grey = Place({4, 0, 0}).AddComponent<SpriteRenderer>();
    grey.Size = {2, 2};
    grey.Tint = Color{1, 0, 0, 1};
    grey.SharedMaterial = std::make_shared<Material>(ShaderKind::Grayscale);
    SpriteRenderer& glow = Place({0, 3, 0}).AddComponent<SpriteRenderer>();
    glow.Size = {2, 2};
    glow.Tint = Color{1, 0, 0, 1};
    glow.SharedMaterial = std::make_shared<Material>(ShaderKind::Additive);

    EXPECT_EQ(PixelAfterFrame(88, 70), (std::array<int, 3>{0, 255, 0})) << "the texture's top shows at the top";
    EXPECT_EQ(PixelAfterFrame(88, 110), (std::array<int, 3>{255, 0, 0}));
    const auto turned = PixelAfterFrame(232, 90);
    // Full red becomes about 0.3 of 255 in all three channels, as a luma weighting gives; a plain
    // average would give 85.
    EXPECT_NEAR(turned[0], 76, 2);
    EXPECT_NEAR(turned[1], 76, 2);
    EXPECT_NEAR(turned[2], 76, 2);
    // Row 36 is 90 - 3 × 18. Adding keeps the blue underneath, where ordinary blending of an
    // opaque red would leave 255, 0, 0.
    EXPECT_EQ(PixelAfterFrame(160, 36), (std::array<int, 3>{255, 0, 255}));
    EXPECT_EQ(_renderer->DrawCalls(), 4) << "the texture's sprite, then one run for each material on the screen";
}

TEST_F(GlRendererTest, RepeatsATileAcrossTheWorld) {
    // A tile red on its left half and green on its right.
    AtlasPicture tile;
    tile.Description.Name = "Tile";
    tile.Description.Size = {16, 16};
    tile.Pixels = Image::Blank(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* pixel = tile.Pixels.Row(y) + x * 4;
            pixel[x < 8 ? 0 : 1] = 255;
            pixel[3] = 255;
        }
    }
    std::vector<AtlasPicture> pictures;
    pictures.push_back(std::move(tile));
    std::string error;
    RenderWorld::Current().SetAtlas(*Atlas::Build(std::move(pictures), error));
    Place({0, 0, -10}).AddComponent<Camera>();
    SceneObject& floor = Place({0, 0, 0});
    floor.SetLocalScale({8, 4, 1});
    MeshRenderer& quad = floor.AddComponent<MeshRenderer>();
    auto tiled = std::make_shared<Material>(ShaderKind::Tiled);
    // The tile is a region of the atlas sheet, so the repeat has to stay within its Uv rather than
    // wrap the whole texture.
    tiled->SetTexture(MaterialPropertyNames::MainTex,
                      MaterialTexture{RenderWorld::Current().GetAtlas().Find("Tile")->Uv, 0});
    tiled->SetVector(MaterialPropertyNames::Tiling, {0.5f, 0.5f, 0, 0});
    quad.SharedMaterial = tiled;

    // A tile every two units, 18 pixels a unit: x = 0.5 and 2.5 fall on red halves, -0.5 and 1.5 on green ones.
    EXPECT_EQ(PixelAfterFrame(169, 80), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(PixelAfterFrame(205, 80), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(PixelAfterFrame(187, 80), (std::array<int, 3>{0, 255, 0}));
    // The negative side: x = -0.5 times a tiling of 0.5 is -0.25, which must wrap to 0.75, the
    // green half. Mirrored to 0.25 it would be red.
    EXPECT_EQ(PixelAfterFrame(151, 80), (std::array<int, 3>{0, 255, 0}));
}

TEST_F(GlRendererTest, DrawsPicturesSmallFromMipmapsMadeAheadAsFromGeneratedOnes) {
    AtlasPicture noise;
    noise.Description.Name = "Noise";
    noise.Description.Size = {128, 128};
    noise.Pixels = Image::Blank(128, 128);
    std::mt19937 random(3);
    // The fixed seed gives the same noise on every run. Alpha is held at 255, so any random colour
    // is a valid premultiplied one.
    for (std::size_t i = 0; i < noise.Pixels.Pixels.size(); ++i)
        noise.Pixels.Pixels[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(random());
    std::vector<AtlasPicture> pictures;
    pictures.push_back(std::move(noise));
    std::string error;
    // Made ahead first, so that a level left out leaves the texture incomplete rather than generated.
    Atlas atlas = *Atlas::Build(std::move(pictures), error);
    // Copied before MakeMipmaps, so `atlas` itself stays without levels for the second drawing.
    Atlas withMipmaps = atlas;
    withMipmaps.MakeMipmaps();
    RenderWorld::Current().SetAtlas(std::move(withMipmaps));
    Place({0, 0, -10}).AddComponent<Camera>();
    // 18 pixels a unit: the picture's 128 pixels fall on 18, 36 and 72 of the screen, reading levels 1 to 3.
    float x = -5;
    // The centres come to -5, -3 and 0, so the sprites at most touch and each is compared without
    // another over it.
    for (const float side : {1.0f, 2.0f, 4.0f}) {
        SpriteRenderer& sprite = Place({x, 0, 0}).AddComponent<SpriteRenderer>();
        sprite.SetSprite("Noise");
        sprite.Size = {side, side};
        x += side + 1;
    }
    PixelAfterFrame(0, 0);
    const Image madeAhead = _lastFrame;

    RenderWorld::Current().SetAtlas(std::move(atlas));
    PixelAfterFrame(0, 0);
    const Image& generated = _lastFrame;
    int largest = 0;
    int differing = 0;
    for (std::size_t i = 0; i < generated.Pixels.size(); ++i) {
        const int difference = std::abs(int(generated.Pixels[i]) - int(madeAhead.Pixels[i]));
        largest = std::max(largest, difference);
        if (difference > 0) ++differing;
    }
    // The two ways of making levels may round differently, so a channel may be off by 2 but no
    // more.
    EXPECT_LE(largest, 2) << differing << " channels differ";
}

TEST_F(GlRendererTest, FramesWithAClearMiddleDrawTheSamePixelsWithoutIt) {
    std::string error;
    std::optional<Atlas> atlas = LoadAtlas("Sprites", 2.0f, error);
    ASSERT_TRUE(atlas) << error;
    RenderWorld::Current().SetAtlas(std::move(*atlas));
    const Atlas& loaded = RenderWorld::Current().GetAtlas();
    Camera& camera = Place({0, 0, -10}).AddComponent<Camera>();
    // Stripes of colour under the frames, so that anything a middle added would show.
    for (int i = 0; i < 24; ++i) {
        // The stripes reach from x = -12.5 to 11.5, past the 8.9 units either side that the wider
        // view shows.
        SpriteRenderer& stripe = Place({float(i) - 12.0f, 0, 1}).AddComponent<SpriteRenderer>();
        stripe.Size = {1, 40};
        stripe.Tint = Color::FromHsv(float(i % 6) / 6, 0.8f, 0.9f).WithAlpha(0.8f);
    }
    // Picture is a copy of the sprite as loaded, kept because the loop below swaps what each
    // renderer shows.
    struct Drawn {
        SpriteRenderer* Renderer;
        Sprite Picture;
    };
    std::vector<Drawn> frames;
    for (const std::string_view name : {"Battle/Border", "Ui/Edge"}) {
        const Sprite* sprite = loaded.Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        // Without this flag both drawings would be alike and the comparison would prove nothing.
        EXPECT_TRUE(sprite->ClearMiddle) << name;
        float x = -6;
        for (const Vector2& size : {Vector2(5, 3), Vector2(1.5f, 1), Vector2(0.6f, 4)}) {
            SpriteRenderer& frame = Place({x, name == "Ui/Edge" ? 2.5f : -2.5f, 0}).AddComponent<SpriteRenderer>();
            frame.DrawMode = SpriteDrawMode::Sliced;
            frame.Size = size;
            frame.SetSprite(*sprite);
            frames.push_back({&frame, *sprite});
            // Half this frame's width plus 2.5 keeps neighbours apart: the first, 5 wide at -6,
            // ends at -3.5, and the next, centred at -6 + 2.5 + 2.5 = -1, starts at -1.75.
            x += size.x / 2 + 2.5f;
        }
    }
    // From the view filled to frames drawn at a seventh of their texels, past the smallest the game draws them.
    for (const float orthographic : {1.5f, 5.0f}) {
        camera.OrthographicSize = orthographic;
        // The previous size ended with every frame drawn whole, so the loaded sprites have to be
        // put back first.
        for (Drawn& frame : frames) frame.Renderer->SetSprite(frame.Picture);
        PixelAfterFrame(0, 0);
        const Image without = _lastFrame;
        const std::size_t leftOut = RenderWorld::Current().Frame().Indices.size();
        for (Drawn& frame : frames) {
            Sprite whole = frame.Picture;
            whole.ClearMiddle = false;
            frame.Renderer->SetSprite(whole);
        }
        PixelAfterFrame(0, 0);
        // Equal pixels alone would also pass if the flag had no effect; the larger index count
        // shows that geometry was really left out before.
        EXPECT_GT(RenderWorld::Current().Frame().Indices.size(), leftOut) << "middles were left out";
        EXPECT_TRUE(without.Pixels == _lastFrame.Pixels) << "at an orthographic size of " << orthographic;
    }
}

}  // namespace
}  // namespace Mitosa
