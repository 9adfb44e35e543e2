// Composite format strings as the game's texts and tables write them: "FPS: {0:00} Ping: {1}ms".
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/decimal.h"
#include "engine/base/enum.h"
#include "engine/base/math.h"

namespace Mitosa {

/// The default texts of the engine's values: "(1.00, 2.00)", "RGBA(1.000, 0.500, 0.000, 1.000)",
/// "(x:0.00, y:0.00, width:1.00, height:1.00)".
std::string DefaultText(Vector2 vector);
std::string DefaultText(Vector3 vector);
std::string DefaultText(Color color);
std::string DefaultText(const Rect& rect);

/// One argument of a format: absent, a number, a bool, a decimal or a text. Enums hold their name and the engine's
/// values their default text, so a numeric format leaves them as they are.
class FormatArg {
public:
    FormatArg() = default;
    FormatArg(std::nullopt_t) {}              // NOLINT: the implicit forms below let a call list its values plainly
    FormatArg(bool value) : _value(value) {}  // NOLINT
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T value) {  // NOLINT
        if constexpr (std::is_signed_v<T>) {
            _value = static_cast<std::int64_t>(value);
        } else {
            _value = static_cast<std::uint64_t>(value);
        }
    }
    FormatArg(float value) : _value(value) {}                          // NOLINT
    FormatArg(double value) : _value(value) {}                         // NOLINT
    FormatArg(Decimal value) : _value(value) {}                        // NOLINT
    FormatArg(std::string value) : _value(std::move(value)) {}         // NOLINT
    FormatArg(std::string_view value) : _value(std::string(value)) {}  // NOLINT
    /// A null pointer is an absent text.
    FormatArg(const char* value) {  // NOLINT
        if (value) _value = std::string(value);
    }
    FormatArg(const std::optional<std::string>& value) {  // NOLINT
        if (value) _value = *value;
    }
    template <ReflectedEnum E>
    FormatArg(E value) : _value(EnumName(value)) {}               // NOLINT
    FormatArg(Vector2 value) : _value(DefaultText(value)) {}      // NOLINT
    FormatArg(Vector3 value) : _value(DefaultText(value)) {}      // NOLINT
    FormatArg(Color value) : _value(DefaultText(value)) {}        // NOLINT
    FormatArg(const Rect& value) : _value(DefaultText(value)) {}  // NOLINT

    /// The text for `format` (what follows the colon of a placeholder). Gives nothing when a numeric format is
    /// not understood; a text ignores the format.
    std::optional<std::string> ToText(std::string_view format = {}) const;

    bool operator==(const FormatArg&) const = default;

private:
    std::variant<std::monostate, std::int64_t, std::uint64_t, double, float, bool, Decimal, std::string> _value;
};

/// A reusable list of arguments: fill it, format with it, overwrite it for the next text.
using FormatArgs = std::vector<FormatArg>;

/// Fills `{index[,alignment][:format]}` placeholders; "{{" and "}}" are braces. An argument may appear several times
/// or not at all, and an absent one gives no text. A placeholder past the arguments, a stray brace or an unknown
/// number format keeps its own text and logs a warning, once per format string and engine. Never throws.
std::string Format(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
    requires(std::constructible_from<FormatArg, const Args&> && ...)
std::string Format(std::string_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    return Format(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

}  // namespace Mitosa
