/*
 * Turns engine values into JSON and back, refusing input that does not fit. The float types share
 * WriteNumberObject and ReadNumberObject, driven by tables of member names, and the integer types
 * share WriteIntArray and ReadIntArray. A reader reports a mismatch by throwing through
 * ThrowUnexpectedToken or ThrowReadError, so its caller gets a complete value or an exception. The
 * path is handed down unchanged and serves only the error text.
 */
#include "foundation/json/json_converters.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Mitosa::Tools {
namespace {

// Each table fixes both names and order: entry i names the i-th float, so it must match the order
// in which the Write and Read functions below list their components.
constexpr std::array<std::string_view, 2> kXY{"x", "y"};
constexpr std::array<std::string_view, 3> kXYZ{"x", "y", "z"};
constexpr std::array<std::string_view, 4> kXYZW{"x", "y", "z", "w"};
constexpr std::array<std::string_view, 4> kRect{"x", "y", "width", "height"};
constexpr std::array<std::string_view, 4> kRGBA{"r", "g", "b", "a"};
constexpr int kMaxByte = 255;

// N comes from the name table, so the buffer holds exactly one float per name, as ReadNumberObject
// needs.
template <std::size_t N>
std::array<float, N> ReadFloats(const Json& json, const std::array<std::string_view, N>& names,
                                std::string_view typeName, std::string_view path) {
    std::array<float, N> values{};
    ReadNumberObject(json, names, values, typeName, path);
    return values;
}

// Returns false and leaves `value` alone when the number is not an integer or does not fit an int.
// Even 1.0 is refused, since it is held as a float.
bool ReadInt(const Json& json, int& value) {
    if (!json.is_number_integer()) return false;
    // Large unsigned numbers would wrap if taken as signed: 18446744073709551615 would become -1
    // and pass the range check below. They are compared as unsigned instead.
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        value = static_cast<int>(number);
        return true;
    }
    const auto number = json.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(number);
    return true;
}

}  // namespace

// Widening directly would expose the float's rounding: 0.1f would become 0.10000000149011612.
// Instead the shortest text that identifies the float, "0.1", is parsed again as a double, which
// gives 0.1.
Json FloatToJson(float value) {
    // NaN and the infinities skip the trip through text and are only widened.
    if (!std::isfinite(value)) return static_cast<double>(value);
    // The shortest form of a float is well under 32 characters, so the conversion cannot run out
    // of room and its error code is not looked at.
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    double shortest = 0;
    std::from_chars(text.data(), written.ptr, shortest);
    return shortest;
}

// `values` must be at least as long as `names`: the loop counts names and indexes both.
Json WriteNumberObject(std::span<const std::string_view> names, std::span<const float> values) {
    Json object = Json::object();
    for (std::size_t i = 0; i < names.size(); ++i) object[std::string(names[i])] = FloatToJson(values[i]);
    return object;
}

// `values` needs room for every name. Members not listed in `names` are ignored, and entries
// before a failing one have already been written when the error is thrown.
void ReadNumberObject(const Json& json, std::span<const std::string_view> names, std::span<float> values,
                      std::string_view typeName, std::string_view path) {
    if (!json.is_object()) ThrowUnexpectedToken(typeName, "object start", json, path);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto member = json.find(names[i]);
        if (member == json.end()) {
            values[i] = 0;
        } else if (member->is_number()) {
            values[i] = member->get<float>();
        } else {
            // A member that is present but null ends here too; only an absent one counts as 0.
            ThrowUnexpectedToken(typeName, fmt::format("a number for '{}'", names[i]), *member, path);
        }
    }
}

Json WriteIntArray(std::span<const int> values) {
    return Json(std::vector<int>(values.begin(), values.end()));
}

void ReadIntArray(const Json& json, std::span<int> values, std::string_view typeName, std::string_view path) {
    if (!json.is_array() && !json.is_object()) ThrowUnexpectedToken(typeName, "object start", json, path);
    // The count must match exactly, which also keeps `values[i]` in range below. An array of three
    // for a Vector2Int fails with "Expected 2 integers, got 3".
    if (json.size() != values.size()) {
        ThrowReadError(typeName, fmt::format("Expected {} integers, got {}", values.size(), json.size()), path);
    }
    std::size_t i = 0;
    // Iterating over an object yields its member values without their names, so one loop serves
    // both forms.
    for (const Json& item : json) {
        if (!ReadInt(item, values[i])) {
            ThrowUnexpectedToken(typeName, "an integer", item, path);
        }
        ++i;
    }
}

// The character index is the bit index: set, clear, set becomes "101". The length is kept, so
// trailing clear bits survive the round trip.
Json JsonConverter<std::vector<bool>>::Write(const std::vector<bool>& bits) {
    std::string text;
    text.reserve(bits.size());
    for (const bool bit : bits) text.push_back(bit ? '1' : '0');
    return text;
}

std::vector<bool> JsonConverter<std::vector<bool>>::Read(const Json& json, std::string_view path) {
    if (!json.is_string()) ThrowUnexpectedToken("BitArray", "string", json, path);
    const auto& text = json.get_ref<const std::string&>();
    std::vector<bool> bits(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) bits[i] = text[i] == '1';
    return bits;
}

Json JsonConverter<Vector2>::Write(const Vector2& value) {
    return WriteNumberObject(kXY, std::array{value.x, value.y});
}

Vector2 JsonConverter<Vector2>::Read(const Json& json, std::string_view path) {
    const auto v = ReadFloats(json, kXY, "Vector2", path);
    return {v[0], v[1]};
}

Json JsonConverter<Vector3>::Write(const Vector3& value) {
    return WriteNumberObject(kXYZ, std::array{value.x, value.y, value.z});
}

Vector3 JsonConverter<Vector3>::Read(const Json& json, std::string_view path) {
    const auto v = ReadFloats(json, kXYZ, "Vector3", path);
    return {v[0], v[1], v[2]};
}

Json JsonConverter<Vector4>::Write(const Vector4& value) {
    return WriteNumberObject(kXYZW, std::array{value.x, value.y, value.z, value.w});
}

Vector4 JsonConverter<Vector4>::Read(const Json& json, std::string_view path) {
    const auto v = ReadFloats(json, kXYZW, "Vector4", path);
    return {v[0], v[1], v[2], v[3]};
}

Json JsonConverter<Quaternion>::Write(const Quaternion& value) {
    return WriteNumberObject(kXYZW, std::array{value.x, value.y, value.z, value.w});
}

Quaternion JsonConverter<Quaternion>::Read(const Json& json, std::string_view path) {
    const auto v = ReadFloats(json, kXYZW, "Quaternion", path);
    // The constructor takes w first, while the table and the stored form put it last, hence v[3]
    // in front.
    return Quaternion(v[3], v[0], v[1], v[2]);
}

Json JsonConverter<Rect>::Write(const Rect& value) {
    return WriteNumberObject(kRect, std::array{value.X, value.Y, value.Width, value.Height});
}

Rect JsonConverter<Rect>::Read(const Json& json, std::string_view path) {
    const auto v = ReadFloats(json, kRect, "Rect", path);
    return {v[0], v[1], v[2], v[3]};
}

Json JsonConverter<Color>::Write(const Color& value) {
    return WriteNumberObject(kRGBA, std::array{value.R, value.G, value.B, value.A});
}

Color JsonConverter<Color>::Read(const Json& json, std::string_view path) {
    const auto v = ReadFloats(json, kRGBA, "Color", path);
    return {v[0], v[1], v[2], v[3]};
}

Json JsonConverter<Color32>::Write(const Color32& value) {
    return {{"r", value.R}, {"g", value.G}, {"b", value.B}, {"a", value.A}};
}

// Reads bytes rather than floats, so it does not share ReadNumberObject: a fraction such as 0.5 is
// an error here.
Color32 JsonConverter<Color32>::Read(const Json& json, std::string_view path) {
    if (!json.is_object()) ThrowUnexpectedToken("Color32", "object start", json, path);
    std::array<std::uint8_t, 4> bytes{};
    for (std::size_t i = 0; i < kRGBA.size(); ++i) {
        const auto member = json.find(kRGBA[i]);
        // An absent channel keeps the 0 from the initialisation, alpha included.
        if (member == json.end()) continue;
        int value = 0;
        // The range is checked before the cast to a byte, which would otherwise turn 256 into 0.
        if (!ReadInt(*member, value) || value < 0 || value > kMaxByte) {
            ThrowUnexpectedToken("Color32", fmt::format("an integer from 0 to 255 for '{}'", kRGBA[i]), *member, path);
        }
        bytes[i] = static_cast<std::uint8_t>(value);
    }
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

Json JsonConverter<Vector2Int>::Write(const Vector2Int& value) {
    return WriteIntArray(std::array{value.x, value.y});
}

Vector2Int JsonConverter<Vector2Int>::Read(const Json& json, std::string_view path) {
    if (json.is_null()) return {0, 0};
    std::array<int, 2> values{};
    ReadIntArray(json, values, "Vector2Int", path);
    return {values[0], values[1]};
}

Json JsonConverter<std::optional<Vector2Int>>::Write(const std::optional<Vector2Int>& value) {
    return value ? JsonConverter<Vector2Int>::Write(*value) : Json();
}

std::optional<Vector2Int> JsonConverter<std::optional<Vector2Int>>::Read(const Json& json, std::string_view path) {
    // Null has to be caught here, because the plain Vector2Int reader would turn it into (0, 0)
    // and the absence would be lost.
    if (json.is_null()) return std::nullopt;
    return JsonConverter<Vector2Int>::Read(json, path);
}

Json JsonConverter<RectInt>::Write(const RectInt& value) {
    return WriteIntArray(std::array{value.X, value.Y, value.Width, value.Height});
}

RectInt JsonConverter<RectInt>::Read(const Json& json, std::string_view path) {
    if (json.is_null()) return {};
    std::array<int, 4> values{};
    ReadIntArray(json, values, "RectInt", path);
    return {values[0], values[1], values[2], values[3]};
}

Json JsonConverter<std::optional<RectInt>>::Write(const std::optional<RectInt>& value) {
    return value ? JsonConverter<RectInt>::Write(*value) : Json();
}

std::optional<RectInt> JsonConverter<std::optional<RectInt>>::Read(const Json& json, std::string_view path) {
    // As for the optional Vector2Int, null must not reach the plain reader, which gives an
    // all-zero rectangle for it.
    if (json.is_null()) return std::nullopt;
    return JsonConverter<RectInt>::Read(json, path);
}

Json JsonConverter<DateTime>::Write(const DateTime& value) {
    // Up to seven fraction digits: trailing zeros are left out, and the dot too when nothing is left.
    std::string text = value.ToIso8601();
    const auto dot = text.find('.');
    if (dot == std::string::npos) return text;
    // The scan stops at the first non-digit, so a "Z" or an offset such as "+02:00" after the
    // fraction is not touched.
    auto end = dot + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    // With ".1200000Z", `last` stops after the 2 and five zeros are erased, leaving ".12Z". With
    // ".0000000Z", `last` falls back to just after the dot, so the erase starts at the dot and
    // leaves "Z".
    auto last = end;
    while (last > dot + 1 && text[last - 1] == '0') --last;
    text.erase(last == dot + 1 ? dot : last, end - (last == dot + 1 ? dot : last));
    return text;
}

DateTime JsonConverter<DateTime>::Read(const Json& json, std::string_view path) {
    if (!json.is_string()) ThrowUnexpectedToken("DateTime", "a date text", json, path);
    const auto date = DateTime::ParseIso8601(json.get_ref<const std::string&>());
    // Text that does not parse gets its own message. The throw does not return, so `date` holds a
    // value below.
    if (!date) ThrowUnexpectedToken("DateTime", "an ISO 8601 date", json, path);
    return *date;
}

}  // namespace Mitosa::Tools
