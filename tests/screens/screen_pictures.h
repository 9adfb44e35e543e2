// What the picture tests share: the shapes of screen they draw at, an offscreen window that leaves each picture
// beside the other test output, and where the parts of a canvas stand on the screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "support/offscreen_picture.h"

namespace Mitosa::Screens::Testing {

/// A size of screen and the language the client speaks on it.
struct Shape {
    Vector2Int Size;
    const char* Language;
};

std::string ShapeName(const testing::TestParamInfo<Shape>& info);

/// Three shapes of screen, in English and in Russian.
inline auto PictureShapes() {
    return testing::Values(Shape{{1280, 720}, "en"}, Shape{{1024, 768}, "en"}, Shape{{2560, 1080}, "en"},
                           Shape{{1280, 720}, "ru"}, Shape{{1024, 768}, "ru"}, Shape{{2560, 1080}, "ru"});
}

/// An offscreen window at one shape, whose pictures are saved as `mitosa-<what>-<language>-<w>x<h>.png`.
class ScreenPictures {
public:
    /// Opens the window and makes the shape's language the client's; false, with the reason, when nothing can be
    /// drawn here.
    bool Open(std::string_view title, const Shape& shape, std::string& error);
    /// Lets the window go; call it after the engine has ended.
    void Close() { _offscreen.Close(); }

    /// Gives every camera of the world the dark background that `Drawn` tells apart.
    static void DarkenTheBackground();

    /// Draws the world's last frame and saves it.
    const Image& Draw(std::string_view what);
    /// How many pixels of the last picture differ from the background.
    int Drawn() const;
    const Image& Frame() const { return _frame; }

private:
    ::Mitosa::Testing::OffscreenPicture _offscreen;
    Shape _shape{};
    Image _frame;
};

/// The object's rectangle in the world, where every screen stands in front of the same camera.
Rect OnScreen(SceneObject& object);

/// The object at `path` under the canvas whose name ends with `canvas` ("." for the canvas itself), or null with a
/// failed expectation.
SceneObject* FindCanvasPart(std::string_view canvas, std::string_view path);
SceneObject& CanvasPart(std::string_view canvas, std::string_view path);

/// The part lies within the screen, give or take a hundredth of a unit.
bool LiesWithin(const Rect& part, const Rect& screen);
/// Expects the part to lie within its own canvas.
void ExpectInside(std::string_view canvas, std::string_view path);

}  // namespace Mitosa::Screens::Testing
