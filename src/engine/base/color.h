#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/math.h"

namespace Mitosa {

/// A colour with channels from 0 to 1 and straight alpha.
struct Color {
    float R = 0, G = 0, B = 0, A = 0;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// All three from 0 to 1.
    static Color FromHsv(float hue, float saturation, float value);
    /// Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> FromHex(std::string_view text);

    /// "RRGGBBAA".
    std::string ToHex() const;
    constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }

    constexpr Color operator+(Color other) const { return {R + other.R, G + other.G, B + other.B, A + other.A}; }
    constexpr Color operator-(Color other) const { return {R - other.R, G - other.G, B - other.B, A - other.A}; }
    constexpr Color operator*(Color other) const { return {R * other.R, G * other.G, B * other.B, A * other.A}; }
    constexpr Color operator*(float factor) const { return {R * factor, G * factor, B * factor, A * factor}; }
    bool operator==(const Color&) const = default;
};

/// A colour in four bytes, as vertices and packets hold it.
struct Color32 {
    std::uint8_t R = 0, G = 0, B = 0, A = 0;

    static constexpr Color32 From(Color color) {
        const auto byte = [](float channel) { return static_cast<std::uint8_t>(Clamp01(channel) * 255.0f + 0.5f); };
        return {byte(color.R), byte(color.G), byte(color.B), byte(color.A)};
    }
    constexpr Color ToColor() const { return {R / 255.0f, G / 255.0f, B / 255.0f, A / 255.0f}; }

    bool operator==(const Color32&) const = default;
};

}  // namespace Mitosa
