/*
 * Turns the root attributes of an SVG text into a Sprite, refusing whatever it cannot read
 * exactly. The size is read first because the border is checked against it. On failure `error` is
 * set and `Description` may already be partly filled, while `Text` is assigned only on success.
 */
#include "engine/render/sprite_source.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <vector>

namespace Mitosa {
namespace {

constexpr float kMaxSide = 4096.0f;

/// Numbers separated by blanks; false on anything else.
bool ReadNumbers(std::string_view text, std::vector<float>& numbers) {
    numbers.clear();
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end) {
        while (at < end && (*at == ' ' || *at == ',')) ++at;
        // Trailing separators end here; from_chars would report an error on an empty range.
        if (at == end) break;
        float value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        // from_chars also accepts "inf" and "nan", which no size or inset can use.
        if (error != std::errc() || !std::isfinite(value)) return false;
        at = next;
        numbers.push_back(value);
    }
    // Empty text passes with no numbers, so callers check the count.
    return true;
}

bool ReadLength(std::string_view text, float& value) {
    // "64px" gives 64, while "50%" fails at the '%' left after 50.
    if (text.ends_with("px")) text.remove_suffix(2);
    std::vector<float> numbers;
    if (!ReadNumbers(text, numbers) || numbers.size() != 1) return false;
    value = numbers[0];
    return true;
}

}  // namespace

bool ReadSpriteSource(std::string name, std::string text, SpriteSource& source, std::string& error) {
    pugi::xml_document document;
    // load_buffer parses a copy, so `text` stays intact to be moved out at the end.
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        error = fmt::format("not an SVG: {} at byte {}", parsed.description(), parsed.offset);
        return false;
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "svg") {
        error = "the root element is not <svg>";
        return false;
    }

    Sprite& sprite = source.Description;
    // Attributes left out keep the defaults, not values from an earlier use of `source`.
    sprite = Sprite{};
    sprite.Name = std::move(name);
    // A missing attribute reads as an empty string and so fails ReadLength.
    if (!ReadLength(root.attribute("width").as_string(), sprite.Size.x) ||
        !ReadLength(root.attribute("height").as_string(), sprite.Size.y) || sprite.Size.x < 1 || sprite.Size.y < 1 ||
        sprite.Size.x > kMaxSide || sprite.Size.y > kMaxSide) {
        error = fmt::format("the root needs a width and a height in pixels, from 1 to {}", kMaxSide);
        return false;
    }

    std::vector<float> numbers;
    if (const pugi::xml_attribute pivot = root.attribute("data-pivot")) {
        if (!ReadNumbers(pivot.as_string(), numbers) || numbers.size() != 2) {
            error = "data-pivot needs two numbers";
            return false;
        }
        sprite.Pivot = {numbers[0], numbers[1]};
    }
    if (const pugi::xml_attribute border = root.attribute("data-border")) {
        // Left and right share the width, bottom and top the height: at width 64, 40 and 24 just
        // fit, 40 and 25 do not.
        if (!ReadNumbers(border.as_string(), numbers) || numbers.size() != 4 || numbers[0] < 0 || numbers[1] < 0 ||
            numbers[2] < 0 || numbers[3] < 0 || numbers[0] + numbers[2] > sprite.Size.x ||
            numbers[1] + numbers[3] > sprite.Size.y) {
            error = "data-border needs four insets that fit inside the picture";
            return false;
        }
        sprite.Border = {numbers[0], numbers[1], numbers[2], numbers[3]};
    }
    if (const pugi::xml_attribute density = root.attribute("data-pixels-per-unit")) {
        if (!ReadNumbers(density.as_string(), numbers) || numbers.size() != 1 || numbers[0] <= 0) {
            error = "data-pixels-per-unit needs one positive number";
            return false;
        }
        sprite.PixelsPerUnit = numbers[0];
    }
    source.Text = std::move(text);
    return true;
}

}  // namespace Mitosa
