#include "app/first_picture.h"

#include <array>

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/label.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/ui_image.h"
#include "engine/render/camera.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/text_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace Mitosa {
namespace {

constexpr float kViewHalfHeight = 6.0f;
constexpr int kDiscRimVertices = 48;
/// In canvas units from the centre of a 1280x720 canvas, y up.
constexpr Vector2 kFieldPosition{0.0f, 290.0f};
constexpr Vector2 kButtonPosition{0.0f, -290.0f};

/// Where the cell of the preview lives: far from the board, so that only the preview's camera sees it.
constexpr Vector2 kPreviewWorld{100.0f, 0.0f};
constexpr int kPreviewPixels = 256;
constexpr float kBackdropSide = 60.0f;
constexpr float kCardSide = 120.0f;
constexpr float kCardInset = 8.0f;

/// Keeps a render texture for as long as its object lives.
class RenderTextureHolder : public Component {
public:
    std::unique_ptr<RenderTexture> Texture;

    REFLECT_CLASS(RenderTextureHolder, (Component), (), (), ())
};

struct Sample {
    Vector2 Position;
    float Diameter;
    const char* Colour;
};

constexpr std::array kCells{
    Sample{{-4.2f, 1.0f}, 4.4f, "#5BE37D"},
    Sample{{1.4f, -1.6f}, 3.2f, "#38C6F4"},
    Sample{{5.6f, 2.4f}, 2.0f, "#FF6B6B"},
    Sample{{-0.6f, 3.4f}, 1.2f, "#FFC83D"},
};

constexpr std::array kPellets{
    Sample{{-8.5f, -4.0f}, 0.3f, "#FFC83D"}, Sample{{-6.1f, -2.2f}, 0.26f, "#38C6F4"},
    Sample{{-1.8f, -4.6f}, 0.3f, "#FF6B6B"}, Sample{{3.0f, 4.8f}, 0.24f, "#5BE37D"},
    Sample{{7.9f, -3.1f}, 0.3f, "#38C6F4"},  Sample{{8.8f, 4.4f}, 0.28f, "#FFC83D"},
    Sample{{4.6f, -4.9f}, 0.26f, "#5BE37D"}, Sample{{-3.4f, -1.2f}, 0.22f, "#EAF6F8"},
    Sample{{0.2f, 1.2f}, 0.26f, "#FF6B6B"},  Sample{{-9.2f, 3.9f}, 0.3f, "#5BE37D"},
};

struct Name {
    Vector2 Position;
    float Size;
    const char* Text;
};

constexpr std::array kNames{
    Name{{-4.2f, 1.0f}, 0.62f, "Amœba"},
    Name{{1.4f, -1.6f}, 0.36f, "<color=#FFC83D>[ПК]</color> <noparse>Ёжик<b></noparse>"},
    Name{{5.6f, 2.4f}, 0.3f, "Zoë"},
};

SceneObject& Place(std::string name, Vector2 position, float depth) {
    SceneObject& object = World::Current().Add(std::make_unique<SceneObject>(std::move(name)));
    object.SetLocalPosition({position, depth});
    return object;
}

/// A tinted panel whose centre sits `position` canvas units from the canvas's centre.
UIImage& Panel(SceneObject& canvas, std::string name, Vector2 position, Vector2 size, const char* colour) {
    SceneObject& object = canvas.CreateChild(std::move(name));
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    UIImage& image = object.AddComponent<UIImage>();
    image.Tint = *Color::FromHex(colour);
    return image;
}

/// A rounded panel of the preview's size in the panel colour, with a faint edge.
UIImage& Card(SceneObject& canvas, std::string name, Vector2 position) {
    UIImage& card = Panel(canvas, std::move(name), position, Vector2(kCardSide), "#102737");
    card.SetSprite("Panel");
    card.Type = ImageType::Sliced;
    return card;
}

/// Text over the whole of `panel`, centred, in the ink colour.
Label& Caption(UIImage& panel, std::string text) {
    SceneObject& object = panel.Owner().CreateChild("Caption");
    object.AddComponent<RectTransform>().Stretch();
    Label& label = object.AddComponent<Label>();
    LabelStyle style;
    style.Alignment = TextAlignment::MiddleCenter;
    style.Wrap = false;
    label.SetStyle(style);
    label.Tint = *Color::FromHex("#0B1E2A");
    label.RaycastTarget = false;
    label.SetText(std::move(text));
    return label;
}

/// A text field above the cells and a button below them, which say in the log what they were given, so that
/// input from the window can be followed from outside.
void BuildControls(Camera& camera) {
    SceneObject& object = Place("Controls", {0, 0}, 0);
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.WorldCamera = &camera;
    object.AddComponent<GraphicRaycaster>();

    UIImage& fieldPanel = Panel(object, "Field", kFieldPosition, {400, 48}, "#EAF6F8");
    InputField& field = fieldPanel.Owner().AddComponent<InputField>();
    field.TargetGraphic = &fieldPanel;
    field.TextComponent = &Caption(fieldPanel, "");
    field.Changed.Subscribe([](const std::string& text) { Log::Info("The field reads \"{}\"", text); });

    // A skin preview in the corner: a cell drawn into a texture by a camera of its own, and beside it the same
    // picture greyed by a material, as a skin not yet bought.
    UIImage& card = Card(object, "Preview", {-560, 280});
    auto& holder = card.Owner().AddComponent<RenderTextureHolder>();
    holder.Texture = std::make_unique<RenderTexture>(kPreviewPixels, kPreviewPixels);
    Camera& previewCamera = Place("Preview Camera", kPreviewWorld, -10).AddComponent<Camera>();
    previewCamera.OrthographicSize = 1.1f;
    previewCamera.TargetTexture = holder.Texture->Id();
    previewCamera.Background = Color::Clear();
    SceneObject& previewShown = card.Owner().CreateChild("Picture");
    previewShown.AddComponent<RectTransform>().SetSizeDelta(Vector2(kCardSide - 2 * kCardInset));
    RawImage& shown = previewShown.AddComponent<RawImage>();
    shown.Target = holder.Texture->Id();
    shown.RaycastTarget = false;
    UIImage& locked = Card(object, "Locked", {-430, 280});
    SceneObject& lockedShown = locked.Owner().CreateChild("Picture");
    lockedShown.AddComponent<RectTransform>().SetSizeDelta(Vector2(kCardSide - 2 * kCardInset));
    RawImage& grey = lockedShown.AddComponent<RawImage>();
    grey.Target = holder.Texture->Id();
    grey.RaycastTarget = false;
    grey.SetMaterial(MaterialLibrary::Current().Load("Materials/Locked"));

    UIImage& buttonPanel = Panel(object, "Button", kButtonPosition, {200, 48}, "#5BE37D");
    Button& button = buttonPanel.Owner().AddComponent<Button>();
    button.TargetGraphic = &buttonPanel;
    Caption(buttonPanel, "Play · Играть");
    button.Clicked.Subscribe([] { Log::Info("The button was clicked"); });
}

}  // namespace

Camera& BuildFirstPicture() {
    Camera& camera = Place("Main Camera", {0, 0}, -10).AddComponent<Camera>();
    camera.OrthographicSize = kViewHalfHeight;
    camera.Background = *Color::FromHex("#0B1E2A");

    // The microscope's backdrop: one small tile repeated over a quad larger than the view, behind everything.
    SceneObject& backdrop = Place("Backdrop", {0, 0}, 5);
    backdrop.SetLocalScale({kBackdropSide, kBackdropSide, 1});
    MeshRenderer& backdropQuad = backdrop.AddComponent<MeshRenderer>();
    backdropQuad.SharedMaterial = MaterialLibrary::Current().Load("Materials/Microscope");
    backdropQuad.SortingOrder = -100;

    SceneObject& previewCell = Place("Preview Cell", kPreviewWorld, 0);
    MeshRenderer& previewDisc = previewCell.AddComponent<MeshRenderer>();
    previewDisc.Shape = Mesh::Disc(kDiscRimVertices);
    previewDisc.SetSprite("Cell");
    previewDisc.Tint = *Color::FromHex("#FFC83D");
    previewCell.SetLocalScale({2, 2, 1});

    for (const Sample& pellet : kPellets) {
        SpriteRenderer& sprite = Place("Pellet", pellet.Position, 1).AddComponent<SpriteRenderer>();
        sprite.SetSprite("Pellet");
        sprite.Size = Vector2(pellet.Diameter);
        sprite.Tint = *Color::FromHex(pellet.Colour);
    }
    // Larger cells sit nearer, so they are drawn over smaller ones.
    for (const Sample& cell : kCells) {
        SceneObject& object = Place("Cell", cell.Position, -cell.Diameter);
        object.SetLocalScale(Vector3(cell.Diameter, cell.Diameter, 1));
        MeshRenderer& disc = object.AddComponent<MeshRenderer>();
        disc.Shape = Mesh::Disc(kDiscRimVertices);
        disc.SetSprite("Cell");
        disc.Tint = *Color::FromHex(cell.Colour);
    }

    // Names on the cells, and a line of Latin with accents and Cyrillic, so that text can be judged.
    for (const Name& name : kNames) {
        TextRenderer& text = Place("Name", name.Position, -10).AddComponent<TextRenderer>();
        text.Text = name.Text;
        text.FontSize = name.Size;
        text.Bold = true;
        text.OutlineWidth = 0.06f;
        text.OutlineColour = *Color::FromHex("#0B1E2A");
    }
    TextRenderer& sample = Place("Sample", {0, -3.9f}, -10).AddComponent<TextRenderer>();
    sample.Text = "Ça déjà vu: Ærøskøbing, São Paulo, Łódź — Съешь же ещё этих мягких французских булок";
    sample.FontSize = 0.34f;
    sample.Tint = *Color::FromHex("#EAF6F8");

    BuildControls(camera);
    return camera;
}

}  // namespace Mitosa
