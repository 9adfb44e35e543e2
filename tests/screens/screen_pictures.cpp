/*
 * Draws the client's world into an offscreen window, then measures the result in two ways: by
 * counting pixels of the saved frame and by comparing rectangles of canvas parts. Open fixes the
 * shape that later names each file, and Draw replaces the frame that Drawn counts. The count means
 * something only if DarkenTheBackground ran before Draw, since both rely on the same colour.
 */
#include "screen_pictures.h"

#include <fmt/format.h>

#include <array>
#include <filesystem>
#include <stdexcept>

#include "engine/canvas/rect_transform.h"
#include "engine/desktop/png_file.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "storage/system_info.h"
#include "ui/manager/ui_canvas.h"

namespace Mitosa::Screens::Testing {

// Gives `en_1280x720`, for example; test names may hold only letters, digits and underscores.
std::string ShapeName(const testing::TestParamInfo<Shape>& info) {
    return fmt::format("{}_{}x{}", info.param.Language, info.param.Size.x, info.param.Size.y);
}

bool ScreenPictures::Open(std::string_view title, const Shape& shape, std::string& error) {
    _shape = shape;
    Storage::SystemInfo::Current().Language = shape.Language;
    return _offscreen.Open(title, shape.Size, error);
}

void ScreenPictures::DarkenTheBackground() {
    World::Current().ForEachObject([](SceneObject& object) {
        if (auto* camera = object.GetComponent<Camera>()) camera->Background = *Color::FromHex("#0B1E2A");
    });
}

// The reference points at the stored frame, so the next Draw overwrites it. A failed save fails
// the test but still returns the picture.
const Image& ScreenPictures::Draw(std::string_view what) {
    _frame = _offscreen.Draw();
    const auto file = std::filesystem::path(testing::TempDir()) /
                      fmt::format("mitosa-{}-{}-{}x{}.png", what, _shape.Language, _shape.Size.x, _shape.Size.y);
    std::string error;
    EXPECT_TRUE(SavePng(_frame, file, error)) << error;
    return _frame;
}

int ScreenPictures::Drawn() const {
    int drawn = 0;
    for (int y = 0; y < _frame.Height; ++y) {
        const std::uint8_t* row = _frame.Row(y);
        // Four bytes to a pixel: red at 0 and blue at 2 are held against the 0B and 2A of #0B1E2A,
        // so changing that colour means changing both places.
        for (int x = 0; x < _frame.Width; ++x) drawn += row[x * 4] != 0x0B || row[x * 4 + 2] != 0x2A;
    }
    return drawn;
}

Rect OnScreen(SceneObject& object) {
    // Takes the box around all four corners, so a rotated or mirrored object still gives an
    // upright rectangle.
    const std::array<Vector3, 4> corners = object.GetComponent<RectTransform>()->WorldCorners();
    Vector2 min(corners[0]), max(corners[0]);
    for (const Vector3& corner : corners) {
        min = glm::min(min, Vector2(corner));
        max = glm::max(max, Vector2(corner));
    }
    return Rect::FromMinMax(min, max);
}

SceneObject* FindCanvasPart(std::string_view canvas, std::string_view path) {
    SceneObject* found = nullptr;
    World::Current().ForEachObject([&](SceneObject& object) {
        // The first match wins. A canvas whose name fits but lacks the path leaves `found` null,
        // and the search goes on.
        if (!found && object.Name().ends_with(canvas) && object.GetComponent<UI::UICanvas>())
            found = path == "." ? &object : object.Find(path);
    });
    EXPECT_NE(found, nullptr) << canvas << "/" << path;
    return found;
}

SceneObject& CanvasPart(std::string_view canvas, std::string_view path) {
    SceneObject* found = FindCanvasPart(canvas, path);
    // A reference cannot be null, so a missing part ends the test here.
    if (!found) throw std::runtime_error(fmt::format("no {}/{}", canvas, path));
    return *found;
}

bool LiesWithin(const Rect& part, const Rect& screen) {
    // With a screen edge at 0, a part starting at -0.005 passes and one at -0.02 does not.
    constexpr float kSlack = 0.01f;
    return part.X >= screen.X - kSlack && part.Y >= screen.Y - kSlack && part.Max().x <= screen.Max().x + kSlack &&
           part.Max().y <= screen.Max().y + kSlack;
}

void ExpectInside(std::string_view canvas, std::string_view path) {
    EXPECT_TRUE(LiesWithin(OnScreen(CanvasPart(canvas, path)), OnScreen(CanvasPart(canvas, "."))))
        << path << " leaves the screen";
}

}  // namespace Mitosa::Screens::Testing
