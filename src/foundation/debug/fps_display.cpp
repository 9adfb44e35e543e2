#include "foundation/debug/fps_display.h"

#include <cstring>

#include <fmt/format.h>

#include "engine/base/frame_time.h"
#include "engine/canvas/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "foundation/util/ui_rect_extensions.h"

namespace Mitosa::Tools {

namespace {
constexpr Color kGood{0, 1, 0, 1};
constexpr Color kSlow{1, 0.92156863f, 0.015686275f, 1};
constexpr Color kBad{1, 0, 0, 1};
/// The text is one seventy-fifth of the screen's height, doubled.
constexpr int kScreenHeightsPerFontUnit = 75;
}  // namespace

void FPSDisplay::Awake() {
    if (Text) return;
    SceneObject& child = Owner().CreateChild("FPS");
    UIRectExtensions::Stretch(child.AddComponent<RectTransform>());
    Label& label = child.AddComponent<Label>();
    label.RaycastTarget = false;
    Text = &label;
}

void FPSDisplay::Update() {
    _smoothed += (FrameTime::Current().UnscaledDeltaTime - _smoothed) * kSmoothing;
    Label* label = Text.Get();
    if (!label || !(_smoothed > 0)) return;

    const double fps = 1.0 / _smoothed;
    std::array<char, 48> text{};
    fmt::format_to_n(text.data(), text.size() - 1, "{:.1f} ms ({:.0f} fps){}", _smoothed * 1000.0, fps,
                     fps < kSadBelow ? " :'(" : "");
    label->Tint = fps < kRedBelow ? kBad : fps < kYellowBelow ? kSlow : kGood;

    LabelStyle style = label->Style();
    const float fontSize = static_cast<float>(2 * Screen::Current().Size().y / kScreenHeightsPerFontUnit);
    if (style.FontSize != fontSize || style.Alignment != TextAlignment::LowerCenter) {
        style.FontSize = fontSize;
        style.Alignment = TextAlignment::LowerCenter;
        label->SetStyle(style);
    }
    if (std::strcmp(text.data(), _shown.data()) != 0) {
        _shown = text;
        label->SetText(text.data());
    }
}

}  // namespace Mitosa::Tools
