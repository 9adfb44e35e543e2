// Checks the board's pictures as the game loads them, and on request draws them all on one contact sheet to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/desktop/atlas_loader.h"
#include "engine/desktop/gl_renderer.h"
#include "engine/desktop/png_file.h"
#include "engine/desktop/svg_rasteriser.h"
#include "engine/desktop/window.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_source.h"
#include "engine/render/text/glyph_atlas.h"
#include "engine/render/text/text_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace Mitosa {
namespace {

constexpr std::string_view kBattleArt = "Sprites/Battle";
/// The game rasterises at twice the screen's density; a plain screen has a density of 1.
constexpr float kGameScale = 2.0f;
constexpr int kOpaque = 250;

struct Picture {
    std::string Name;  // inside the battle folder: "Skins/Amanita"
    SpriteSource Source;
    Image Pixels;
};

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::vector<Picture> RasteriseBattleArt() {
    std::vector<Picture> pictures;
    const Resources& resources = Resources::Current();
    for (const std::string& path : resources.List(kBattleArt, ".svg")) {
        Picture picture;
        picture.Name = path.substr(kBattleArt.size() + 1);
        const LoadedText file = resources.ReadText(path, ".svg");
        std::string error;
        EXPECT_TRUE(ReadSpriteSource(picture.Name, file.Text, picture.Source, error)) << path << ": " << error;
        const Vector2 size = picture.Source.Description.Size;
        std::optional<Image> pixels =
            RasteriseSvg(picture.Source.Text, static_cast<int>(size.x), static_cast<int>(size.y), error);
        EXPECT_TRUE(pixels) << path << ": " << error;
        if (pixels) picture.Pixels = std::move(*pixels);
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

int Alpha(const Image& image, int x, int y) {
    return image.Row(y)[x * 4 + 3];
}

/// How much the picture changes across the seam where copies meet, against how much it changes on average between
/// neighbouring rows or columns inside: a tile that does not wrap shows a hard line there.
void ExpectSeamless(const Picture& picture) {
    const Image& image = picture.Pixels;
    auto difference = [&](int ax, int ay, int bx, int by) {
        int sum = 0;
        for (int c = 0; c < 3; ++c) sum += std::abs(image.Row(ay)[ax * 4 + c] - image.Row(by)[bx * 4 + c]);
        return sum;
    };
    const int w = image.Width;
    const int h = image.Height;
    double inside = 0;
    double seamAcross = 0;
    double seamDown = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x + 1 < w; ++x) inside += difference(x, y, x + 1, y);
        seamAcross += difference(w - 1, y, 0, y);
    }
    for (int x = 0; x < w; ++x) seamDown += difference(x, h - 1, x, 0);
    inside /= double(h) * (w - 1);
    EXPECT_LT(seamAcross / h, 3 * inside + 2) << picture.Name << " does not wrap from right to left";
    EXPECT_LT(seamDown / w, 3 * inside + 2) << picture.Name << " does not wrap from bottom to top";
}

class BattleArt : public testing::Test {
protected:
    Engine _engine{EngineOptions{.VirtualClock = true}};
};

TEST_F(BattleArt, EveryPictureIsADiscTileOrShapeAsItsFolderSays) {
    const std::vector<Picture> pictures = RasteriseBattleArt();
    ASSERT_FALSE(pictures.empty());
    for (const Picture& picture : pictures) {
        const Image& image = picture.Pixels;
        if (image.Empty()) continue;
        const std::string& name = picture.Name;
        const int w = image.Width;
        const int h = image.Height;
        const bool overlay = EndsWith(name, "_Overlay");
        const bool disc = (StartsWith(name, "Skins/") && !overlay) || StartsWith(name, "Emoticons/") ||
                          name == "Mass" || name == "Virus";
        bool anything = false;
        for (int y = 0; y < h && !anything; ++y)
            for (int x = 0; x < w && !anything; ++x) anything = Alpha(image, x, y) > 0;
        EXPECT_TRUE(anything) << name << " draws nothing";

        if (disc || StartsWith(name, "Pellets/"))
            EXPECT_GE(Alpha(image, w / 2, h / 2), kOpaque) << name << " is not opaque in the middle";
        if (disc || overlay) {
            for (const auto& [x, y] : {std::pair{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}})
                EXPECT_EQ(Alpha(image, x, y), 0) << name << " covers its corner " << x << "," << y;
        }
        if (StartsWith(name, "Backgrounds/")) {
            int clear = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) clear += Alpha(image, x, y) < 255;
            EXPECT_EQ(clear, 0) << name << " lets the screen show through";
            ExpectSeamless(picture);
        }
    }
}

TEST_F(BattleArt, FitsTheOneAtlasWithTheOtherPictures) {
    std::string error;
    const std::optional<Atlas> atlas = LoadAtlas("Sprites", kGameScale, error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_NE(atlas->Find("Battle/Skins/Amanita"), nullptr);
    EXPECT_NE(atlas->Find("Battle/Backgrounds/Mitosal"), nullptr);
}

// ---------------------------------------------------------------------------------------------------------------
// The contact sheet: written only when MITOSA_SHEET names a file, for a person to look at.

constexpr Vector2Int kSheetSize{1600, 1380};
constexpr float kPixelsPerUnit = 100.0f;
/// The colour a plain skin or mass takes on the sheet, as an owner's colour would tint it.
constexpr Color kOwnerColour{0.357f, 0.890f, 0.490f, 1.0f};

class ContactSheet {
public:
    explicit ContactSheet(const std::vector<Picture>& pictures) : _pictures(pictures) {}

    /// Places a sprite with its top left corner at `pixel` of the sheet, `size` pixels across.
    void Sprite(std::string_view name, Vector2 pixel, Vector2 size, int order, Color tint = Color::White()) {
        SpriteRenderer& sprite = Place(pixel + size * 0.5f).AddComponent<SpriteRenderer>();
        sprite.SetSprite(name);
        sprite.Size = size / kPixelsPerUnit;
        sprite.SortingOrder = order;
        sprite.Tint = tint;
    }

    /// A skin as a cell shows it: a tinted body under an untinted pattern where it has both.
    void Cell(std::string_view skin, Vector2 pixel, float size, std::string_view label) {
        const std::string body = fmt::format("Skins/{}", skin);
        const bool layered = Has(body + "_Overlay");
        Sprite(body, pixel, {size, size}, 1, (skin == "Default" || layered) ? kOwnerColour : Color::White());
        if (layered) Sprite(body + "_Overlay", pixel, {size, size}, 2);
        if (!label.empty()) Name(label, pixel + Vector2(size * 0.5f, size * 0.5f), size * 0.16f);
    }

    void Name(std::string_view text, Vector2 pixel, float pixelSize) {
        TextRenderer& name = Place(pixel).AddComponent<TextRenderer>();
        name.Text = std::string(text);
        name.RichText = false;
        name.Bold = true;
        name.FontSize = pixelSize / kPixelsPerUnit;
        name.OutlineWidth = 0.12f;
        name.OutlineColour = Color{0.02f, 0.08f, 0.11f, 0.8f};
        name.SortingOrder = 3;
    }

    /// Covers a rectangle with copies of a tile at its own size. Tiles at the far edges are drawn whole below the
    /// others of the call, so a later call at a higher `order` hides what spills over.
    void Tiles(std::string_view name, Vector2 pixel, Vector2 size, float tile, int order) {
        for (float y = 0; y < size.y; y += tile)
            for (float x = 0; x < size.x; x += tile) {
                const Vector2 part{std::min(tile, size.x - x), std::min(tile, size.y - y)};
                Sprite(name, pixel + Vector2(x, y), {tile, tile}, part.x < tile || part.y < tile ? order - 1 : order);
            }
    }

    /// The picture's own size in pixels.
    Vector2 SizeOf(std::string_view name) const {
        for (const Picture& picture : _pictures)
            if (picture.Name == name) return picture.Source.Description.Size;
        return {};
    }

    bool Has(std::string_view name) const {
        for (const Picture& picture : _pictures)
            if (picture.Name == name) return true;
        return false;
    }

    std::vector<std::string> In(std::string_view folder) const {
        std::vector<std::string> names;
        for (const Picture& picture : _pictures)
            if (StartsWith(picture.Name, folder)) names.push_back(picture.Name);
        return names;
    }

private:
    static SceneObject& Place(Vector2 pixel) {
        SceneObject& object = World::Current().Add(std::make_unique<SceneObject>());
        object.SetLocalPosition(
            {(pixel.x - kSheetSize.x * 0.5f) / kPixelsPerUnit, (kSheetSize.y * 0.5f - pixel.y) / kPixelsPerUnit, 0});
        return object;
    }

    const std::vector<Picture>& _pictures;
};

std::string_view LastPart(std::string_view name) {
    return name.substr(name.rfind('/') + 1);
}

void LayOutSheet(ContactSheet& sheet) {
    sheet.Tiles("Backgrounds/Mitosal", {0, 0}, {float(kSheetSize.x), 900}, 256, -30);

    // Every skin as a cell, named as players are.
    float x = 20;
    float y = 20;
    for (const std::string& name : sheet.In("Skins/")) {
        if (EndsWith(name, "_Overlay")) continue;
        sheet.Cell(LastPart(name), {x, y}, 200, LastPart(name));
        x += 260;
        if (x + 200 > kSheetSize.x) x = 20, y += 220;
    }

    // Mass with every emoticon, the virus, pellets and the border on the same water.
    x = 20;
    y = 700;
    sheet.Sprite("Mass", {x, y}, {84, 84}, 1, kOwnerColour);
    for (const std::string& name : sheet.In("Emoticons/")) {
        x += 100;
        sheet.Sprite(name, {x, y}, {84, 84}, 1, LastPart(name) == "Default" ? kOwnerColour : Color::White());
    }
    sheet.Sprite("Virus", {1400, 700}, {180, 180}, 1);
    x = 20;
    for (const std::string& name : sheet.In("Pellets/")) {
        const Vector2 size = sheet.SizeOf(name) * 1.5f;
        sheet.Sprite(name, {x, 820}, size, 1);
        x += size.x + 24;
    }
    sheet.Sprite("Border", {900, 800}, {64, 64}, 1);

    // Each background, with cells and names on it, to see that names stay readable.
    x = 0;
    for (const std::string& name : sheet.In("Backgrounds/")) {
        sheet.Tiles(name, {x, 900}, {400, 400}, 256, -20);
        sheet.Cell("Default", {x + 30, 960}, 150, LastPart(name));
        sheet.Cell("Amanita", {x + 230, 1110}, 140, "Спора");
        x += 400;
    }

    // The skins again as small as a fresh cell is on the screen.
    sheet.Tiles("Backgrounds/Mitosal", {0, 1300}, {float(kSheetSize.x), 80}, 256, -10);
    x = 20;
    for (const std::string& name : sheet.In("Skins/")) {
        if (EndsWith(name, "_Overlay")) continue;
        sheet.Cell(LastPart(name), {x, 1310}, 60, "");
        x += 80;
    }
}

TEST_F(BattleArt, DrawsAContactSheetWhenAsked) {
    const char* target = std::getenv("MITOSA_SHEET");
    if (!target || !*target) GTEST_SKIP() << "set MITOSA_SHEET to a PNG path to draw the sheet";

    const std::vector<Picture> pictures = RasteriseBattleArt();
    std::string error;
    std::unique_ptr<DesktopVideo> video = DesktopVideo::Start(true, error);
    ASSERT_TRUE(video) << error;
    std::unique_ptr<Window> window = Window::Open("Sheet", kSheetSize, error);
    ASSERT_TRUE(window) << error;
    std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(error);
    ASSERT_TRUE(renderer) << error;
    Screen::Current().Report(window->DrawableSize(), 1.0f);

    std::optional<Atlas> atlas = LoadAtlas(kBattleArt, 1.0f, error);
    ASSERT_TRUE(atlas) << error;
    RenderWorld::Current().SetAtlas(std::move(*atlas));
    GlyphAtlas::Current().PrebakeCommonScripts();

    SceneObject& cameraObject = World::Current().Add(std::make_unique<SceneObject>());
    cameraObject.SetLocalPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.OrthographicSize = kSheetSize.y * 0.5f / kPixelsPerUnit;
    ContactSheet sheet(pictures);
    LayOutSheet(sheet);

    // Text not yet baked is baked over the next frames.
    Image frame;
    for (int step = 0; step < 4; ++step) {
        _engine.Step(0.02);
        const RenderWorld& world = RenderWorld::Current();
        renderer->UseAtlas(world.GetAtlas(), world.AtlasVersion());
        renderer->UseGlyphs(GlyphAtlas::Current());
        renderer->Draw(world.Frame());
    }
    frame = renderer->ReadPixels(kSheetSize.x, kSheetSize.y);
    ASSERT_TRUE(SavePng(frame, target, error)) << error;
    renderer.reset();
    window.reset();
}

}  // namespace
}  // namespace Mitosa
