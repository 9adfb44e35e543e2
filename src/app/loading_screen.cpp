/*
 * Assembles the loading card out of canvas objects and works out how its bar moves. Build puts the
 * whole tree together while it is still detached, using small helpers for rectangles, images and
 * labels, and hands it to the world once it is complete. Advance keeps no state and does not touch
 * the slider: it takes the old value and returns the new one.
 */
#include "app/loading_screen.h"

#include <memory>
#include <string>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/ui_image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace Mitosa::App {
namespace {

constexpr const char* kInk = "#0B1E2A";
constexpr const char* kPanel = "#102737";
constexpr const char* kEdge = "#2C5468";
constexpr const char* kText = "#EAF6F8";
constexpr const char* kMuted = "#8FB0BC";
constexpr const char* kGo = "#5BE37D";

/// In canvas units of the 1280x720 reference, y up from the centre.
constexpr Vector2 kCardSize{480.0f, 184.0f};
constexpr Vector2 kTitlePosition{0.0f, 36.0f};
constexpr Vector2 kTrackPosition{0.0f, -22.0f};
constexpr Vector2 kTrackSize{392.0f, 16.0f};
constexpr Vector2 kCaptionPosition{0.0f, -58.0f};
constexpr float kTitleSize = 56.0f;
constexpr float kCaptionSize = 20.0f;
/// The card's rim, drawn as a slightly larger panel behind it.
constexpr float kRimWidth = 2.0f;

// The parsed result is dereferenced unchecked, so pass only well-formed literals such as the
// constants above.
Color Hex(const char* hex) {
    return *Color::FromHex(hex);
}

RectTransform& Rect(SceneObject& object, Vector2 position, Vector2 size) {
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

UIImage& Image(SceneObject& object, const char* sprite, const char* colour) {
    UIImage& image = object.AddComponent<UIImage>();
    image.SetSprite(sprite);
    image.Type = ImageType::Sliced;
    image.Tint = Hex(colour);
    image.RaycastTarget = false;
    return image;
}

void Text(SceneObject& parent, std::string name, Vector2 position, float size, const char* colour, std::string text) {
    SceneObject& object = parent.CreateChild(std::move(name));
    // The box is as wide as the card and one and a half font sizes high: 84 units for the title at
    // 56, 30 for the caption at 20.
    Rect(object, position, {kCardSize.x, size * 1.5f});
    Label& label = object.AddComponent<Label>();
    LabelStyle style;
    style.FontSize = size;
    style.Alignment = TextAlignment::MiddleCenter;
    style.Wrap = false;
    label.SetStyle(style);
    label.Tint = Hex(colour);
    label.RaycastTarget = false;
    label.SetText(std::move(text));
}

}  // namespace

LoadingScreen LoadingScreen::Build(Camera& camera) {
    auto screen = std::make_unique<SceneObject>("Loading");
    screen->AddComponent<RectTransform>();
    Canvas& canvas = screen->AddComponent<Canvas>();
    canvas.WorldCamera = &camera;
    canvas.SortingOrder = kSortingOrder;
    CanvasGroup& group = screen->AddComponent<CanvasGroup>();
    group.Interactable = false;

    SceneObject& rim = screen->CreateChild("Rim");
    // The rim width counts once for each side, giving 484 by 188.
    Rect(rim, {0.0f, 0.0f}, kCardSize + Vector2(2.0f * kRimWidth));
    Image(rim, "Panel", kEdge);
    SceneObject& card = screen->CreateChild("Card");
    Rect(card, {0.0f, 0.0f}, kCardSize);
    Image(card, "Panel", kPanel);

    Text(card, "Title", kTitlePosition, kTitleSize, kText, "<b>Mitosa</b>");

    SceneObject& track = card.CreateChild("Track");
    Rect(track, kTrackPosition, kTrackSize);
    Image(track, "Bar", kInk);
    SceneObject& fill = track.CreateChild("Fill");
    RectTransform& fillRect = fill.AddComponent<RectTransform>();
    fillRect.Stretch();
    Image(fill, "Bar", kGo);
    Slider& slider = track.AddComponent<Slider>();
    slider.FillRect = &fillRect;
    slider.SetInteractable(false);

    Text(card, "Caption", kCaptionPosition, kCaptionSize, kMuted, "Preparing the culture…");

    // Ownership passes to the world here. The group and slider references stay valid, because the
    // move transfers the pointer and not the objects.
    World::Current().Add(std::move(screen));
    return {&group, &slider};
}

float LoadingScreen::Advance(float value, float frameSeconds) {
    // With frames of 0.1 s the bar goes from 0 to 0.05 and then to 0.0975. The clamp makes a frame
    // of 2 s or longer land on 1 instead of beyond it.
    return value + (1.0f - value) * Clamp01(frameSeconds * kApproachRate);
}

}  // namespace Mitosa::App
