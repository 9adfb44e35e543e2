#include "engine/desktop/gl_renderer.h"

#include <gtest/gtest.h>

#include "engine/desktop/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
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
    EXPECT_NEAR(blended[1], 128, 2);
    EXPECT_NEAR(blended[2], 127, 2);
    EXPECT_EQ(blended[0], 0);
}

TEST_F(GlRendererTest, DrawsThousandsOfMixedShapesInOneCall) {
    Camera& camera = Place({0, 0, -10}).AddComponent<Camera>();
    camera.OrthographicSize = 40;
    for (int i = 0; i < 3000; ++i) {
        SpriteRenderer& sprite = Place({float(i % 60) - 30, float(i / 60) - 25, 0}).AddComponent<SpriteRenderer>();
        sprite.Tint = Color::FromHsv(float(i % 5) / 5, 1, 1);
    }
    for (int i = 0; i < 300; ++i) {
        MeshRenderer& mesh = Place({float(i % 30) - 15, float(i / 30), -1}).AddComponent<MeshRenderer>();
        mesh.Shape = Mesh::Disc(32);
    }
    PixelAfterFrame(0, 0);
    EXPECT_EQ(_renderer->DrawCalls(), 1);
}

}  // namespace
}  // namespace Mitosa
