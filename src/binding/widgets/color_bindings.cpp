/*
 * Writes bound values into the tint of a graphic or a sprite renderer. One binding replaces a
 * single colour channel; the other parses its text rows once on waking, hands them to the bitmask
 * base class in their written order, and tints the renderer with the colour it gets back.
 */
#include "binding/widgets/color_bindings.h"

#include "engine/base/log.h"
#include "engine/base/text.h"

namespace Mitosa::Core::Bindings::Components {

void ColorChannelBinding::Show(Graphic& graphic, Binding::FloatProperty& property) {
    const float value = property.Value();
    switch (Channel) {
        case ChannelType::Red:
            graphic.Tint.R = value;
            break;
        case ChannelType::Green:
            graphic.Tint.G = value;
            break;
        case ChannelType::Blue:
            graphic.Tint.B = value;
            break;
        case ChannelType::Alpha:
            graphic.Tint.A = value;
            break;
    }
}

void SpriteRendererColorBitmaskBinding::Awake() {
    _renderer = Owner().GetComponent<SpriteRenderer>();
    _rows.clear();
    for (const std::string& piece : Split(_elements, ";")) {
        const std::string_view row = Trim(piece);
        if (row.empty()) continue;
        const auto colon = row.find(':');
        const std::vector<std::string> head =
            SplitNames(colon == std::string_view::npos ? std::string_view() : row.substr(0, colon));
        IBitmaskValuePair<Color> parsed;
        const std::optional<long long> bit = head.empty() ? std::nullopt : ParseInteger(head[0]);
        // Without a colon the head is empty and there is no bit, so the test ends before colon + 1
        // is used. The range check lets the bit fit the byte it is stored in.
        bool good =
            bit && *bit >= 0 && *bit <= 255 && head.size() <= 2 && ParseItem(Trim(row.substr(colon + 1)), parsed.Value);
        if (good && head.size() == 2) {
            good = head[1] == "Set" || head[1] == "Clear";
            parsed.State = head[1] == "Clear" ? BitState::Clear : BitState::Set;
        }
        if (!good) {
            Log::Error("{}: cannot read the row \"{}\"", GetFullPath(), row);
            continue;
        }
        parsed.Bit = static_cast<std::uint8_t>(*bit);
        _rows.push_back(parsed);
    }
    // The rows must be ready before the base class wakes, since it reads them through Elements.
    // Bad rows have been logged and left out by now.
    BitmaskBinding::Awake();
}

void SpriteRendererColorBitmaskBinding::ApplyValue(const Color& value) {
    if (SpriteRenderer* renderer = _renderer.Get()) renderer->Tint = value;
}

}  // namespace Mitosa::Core::Bindings::Components
