/*
 * Pins down the JSON text that each converter writes and the forms it accepts when reading. Values
 * go out through ToJson and DumpJson; test input comes in through Parse and then FromJson for the
 * wanted type. Input that a converter refuses arrives as a JsonReadError, and several tests also
 * check its message, including the path handed to FromJson.
 */
#include "foundation/json/json_converters.h"

#include <gtest/gtest.h>

namespace Mitosa::Tools::JsonTests {

// The gap before Blue keeps its number, 3, apart from its position in the list of names, 2.
enum class Skin : std::int32_t { Default = 0, Green = 1, Blue = 3 };
REFLECT_ENUM(Skin, Default, Green, Blue)

enum class Small : std::uint8_t { Zero, One };

// A parse failure is recorded against the test with the parser's message, but the function still
// returns and the test goes on.
Json Parse(std::string_view text) {
    JsonResult result = ParseJson(text);
    EXPECT_TRUE(result) << result.Error;
    return std::move(result.Value);
}

TEST(IntEnumConverter, WritesTheNumberAndReadsNumbersNamesAndBlanks) {
    EXPECT_EQ(DumpJson(ToJson(Skin::Blue)), "3");
    struct Case {
        std::string_view Json;
        Skin Expected;
    };
    // Names are matched with case, so "green" is unknown. Unknown names, blanks and null become
    // Default, while a number without a name, such as 7, is kept as it is.
    for (const Case& c : {Case{"3", Skin::Blue}, Case{"\"Green\"", Skin::Green}, Case{"\"Purple\"", Skin::Default},
                          Case{"\"green\"", Skin::Default}, Case{"\"\"", Skin::Default}, Case{"null", Skin::Default},
                          Case{"7", static_cast<Skin>(7)}}) {
        EXPECT_EQ(FromJson<Skin>(Parse(c.Json)), c.Expected) << c.Json;
    }
}

TEST(IntEnumConverter, ANullableEnumReadsBackWhatItWrote) {
    using Nullable = std::optional<Skin>;
    EXPECT_EQ(DumpJson(ToJson(Nullable())), "null");
    EXPECT_EQ(DumpJson(ToJson(Nullable(Skin::Blue))), "3");
    EXPECT_EQ(FromJson<Nullable>(Parse("3")), Skin::Blue);
    EXPECT_EQ(FromJson<Nullable>(Parse("null")), std::nullopt);
    EXPECT_EQ(FromJson<Nullable>(Parse("\"Green\"")), Skin::Green);
    // A blank string is not the same as null here: it gives an optional holding Default, not an
    // empty one.
    EXPECT_EQ(FromJson<Nullable>(Parse("\"\"")), Skin::Default);
}

TEST(IntEnumConverter, RefusesOtherTokensAndNumbersOutOfRange) {
    struct Case {
        std::string_view Json;
        std::string Error;
    };
    // Small is stored in a uint8_t, so 256 and -1 must be refused; a bare cast would turn them
    // into 0 and 255. The other inputs are refused by the kind of their token.
    for (const Case& c : {Case{"1.5", "Unexpected token Float when parsing enum."},
                          Case{"true", "Unexpected token Boolean when parsing enum."},
                          Case{"[]", "Unexpected token StartArray when parsing enum."},
                          Case{"256", "Error converting value 256 to type 'Mitosa::Tools::JsonTests::Small'."},
                          Case{"-1", "Error converting value -1 to type 'Mitosa::Tools::JsonTests::Small'."}}) {
        // EXPECT_THROW would not look at the message, so the exception is caught by hand.
        // ADD_FAILURE, unlike FAIL, lets the remaining cases run.
        try {
            (void)FromJson<Small>(Parse(c.Json));
            ADD_FAILURE() << c.Json;
        } catch (const JsonReadError& error) {
            EXPECT_EQ(error.what(), c.Error);
        }
    }
    EXPECT_EQ(FromJson<Small>(Parse("1")), Small::One);
}

TEST(BitArrayConverter, WritesOneCharacterABit) {
    const std::vector<bool> bits{true, false, true};
    EXPECT_EQ(DumpJson(ToJson(bits)), "\"101\"");
    EXPECT_EQ(FromJson<std::vector<bool>>(Parse("\"101\"")), bits);
    // The x is read as a cleared bit and not as an error.
    EXPECT_EQ(FromJson<std::vector<bool>>(Parse("\"1x1\"")), bits);
    EXPECT_THROW((void)FromJson<std::vector<bool>>(Parse("5")), JsonReadError);
}

TEST(HashSetConverter, ReadsAnArrayOfPlainValues) {
    // The repeated "a" collapses, as in any set.
    const auto set = FromJson<std::unordered_set<std::string>>(Parse(R"(["a", "b", "a"])"));
    EXPECT_EQ(set, (std::unordered_set<std::string>{"a", "b"}));
    // An ordered set is used for writing, because a hash set has no fixed order to compare with.
    EXPECT_EQ(DumpJson(ToJson(std::set<int>{3, 1})), "[1,3]");
    // Elements go through their own converter, so a number and a name can stand side by side in
    // one array.
    EXPECT_EQ(FromJson<std::set<Skin>>(Parse(R"([3, "Green"])")), (std::set<Skin>{Skin::Green, Skin::Blue}));
    EXPECT_THROW((void)FromJson<std::set<int>>(Parse("{}")), JsonReadError);
}

TEST(Vector2IntShortConverter, WritesAnArrayAndReadsBothForms) {
    EXPECT_EQ(DumpJson(ToJson(Vector2Int(1, -2))), "[1,-2]");
    EXPECT_EQ(FromJson<Vector2Int>(Parse("[1, -2]")), Vector2Int(1, -2));
    // The object form calls its members first and second, not x and y.
    EXPECT_EQ(FromJson<Vector2Int>(Parse(R"({"first": 1, "second": -2})")), Vector2Int(1, -2));
    // Null becomes the zero vector for a plain value, but an empty value when the target is
    // optional.
    EXPECT_EQ(FromJson<Vector2Int>(Parse("null")), Vector2Int(0, 0));
    EXPECT_EQ(FromJson<std::optional<Vector2Int>>(Parse("null")), std::nullopt);
    EXPECT_EQ(FromJson<std::optional<Vector2Int>>(Parse("[4, 5]")), Vector2Int(4, 5));
    EXPECT_EQ(DumpJson(ToJson(std::optional<Vector2Int>())), "null");
}

TEST(Vector2IntShortConverter, ANumberIsRefusedWithTheTypeAndPath) {
    try {
        (void)FromJson<Vector2Int>(Parse("5"), "Cell.Position");
        FAIL();
    } catch (const JsonReadError& error) {
        // The message names the type, the token with its value, and the path given as the second
        // argument.
        EXPECT_STREQ(
            error.what(),
            "Failed to read type 'Vector2Int'. Expected object start, got 'Integer' <5>. Path 'Cell.Position'.");
    }
    // The array must hold exactly two integers that fit in 32 bits. The last case is 2^32, which
    // would become 0 if it were cut down.
    for (const std::string_view wrong : {"[1]", "[1, 2, 3]", "[1, 2.5]", "[1, \"2\"]", "[1, 4294967296]"}) {
        EXPECT_THROW((void)FromJson<Vector2Int>(Parse(wrong)), JsonReadError) << wrong;
    }
}

TEST(RectIntShortConverter, WritesAnArrayReadsBothFormsAndRefusesANumber) {
    EXPECT_EQ(DumpJson(ToJson(RectInt{1, 2, 30, 40})), "[1,2,30,40]");
    // Here the object form uses the names x, y, width and height.
    EXPECT_EQ(FromJson<RectInt>(Parse(R"({"x": 1, "y": 2, "width": 30, "height": 40})")), (RectInt{1, 2, 30, 40}));
    EXPECT_EQ(FromJson<RectInt>(Parse("null")), RectInt{});
    EXPECT_EQ(FromJson<std::optional<RectInt>>(Parse("null")), std::nullopt);
    try {
        (void)FromJson<RectInt>(Parse("5"));
        ADD_FAILURE() << "a number read as a rectangle";
    } catch (const JsonReadError& error) {
        EXPECT_TRUE(std::string_view(error.what()).starts_with("Failed to read type 'RectInt'. ")) << error.what();
    }
}

TEST(InvariantDateTimeConverter, KeepsTheKindThroughText) {
    const DateTime utc = DateTime::ParseIso8601("2026-12-29T06:30:15.1234567Z").value();
    // All seven fraction digits survive, which is a resolution of 100 ns.
    EXPECT_EQ(DumpJson(ToJson(utc)), R"("2026-12-29T06:30:15.1234567Z")");
    EXPECT_EQ(FromJson<DateTime>(ToJson(utc)), utc);
    const DateTime unspecified = DateTime::ParseIso8601("2001-02-03T04:05:06").value();
    // Comparing the texts also shows that a time without a zone did not gain a Z on the way.
    EXPECT_EQ(FromJson<DateTime>(ToJson(unspecified)).ToIso8601(), unspecified.ToIso8601());
    EXPECT_EQ(DumpJson(ToJson(DateTime::ParseIso8601("0001-01-01T00:00:00").value())), R"("0001-01-01T00:00:00")");
    // Trailing zeros of the fraction are dropped, and a time with no fraction is written without
    // the point.
    EXPECT_EQ(DumpJson(ToJson(DateTime::ParseIso8601("2020-05-06T07:08:09.5Z").value())),
              R"("2020-05-06T07:08:09.5Z")");
    EXPECT_THROW((void)FromJson<DateTime>(Parse(R"("yesterday")")), JsonReadError);
    EXPECT_THROW((void)FromJson<DateTime>(Parse("12")), JsonReadError);
}

TEST(ValueConverters, WriteObjectsWithTheirMembersInOrder) {
    // Whole floats keep their ".0", while the byte channels of Color32 are written as integers.
    EXPECT_EQ(DumpJson(ToJson(Color{1, 0.5f, 0, 1})), R"({"r":1.0,"g":0.5,"b":0.0,"a":1.0})");
    EXPECT_EQ(DumpJson(ToJson(Color32{255, 128, 0, 1})), R"({"r":255,"g":128,"b":0,"a":1})");
    // 0.1f is written in its short form, without the extra digits it would show as a double.
    EXPECT_EQ(DumpJson(ToJson(Vector2(0.1f, -3))), R"({"x":0.1,"y":-3.0})");
    EXPECT_EQ(DumpJson(ToJson(Rect{1, 2, 30, 40})), R"({"x":1.0,"y":2.0,"width":30.0,"height":40.0})");
    // The constructor takes w first, but the JSON puts it last, so this identity rotation ends in
    // "w":1.0.
    EXPECT_EQ(DumpJson(ToJson(Quaternion(1, 0, 0, 0))), R"({"x":0.0,"y":0.0,"z":0.0,"w":1.0})");
}

TEST(ValueConverters, ReadMembersByNameAndMissingOnesAsZero) {
    // Members may come in any order, an unknown one is skipped, and the missing y becomes 0.
    EXPECT_EQ(FromJson<Vector3>(Parse(R"({"z": 3, "x": 1, "extra": true})")), Vector3(1, 0, 3));
    EXPECT_EQ(FromJson<Color>(Parse(R"({"r":1,"g":0.5,"b":0,"a":1})")), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(FromJson<Vector4>(ToJson(Vector4(1, 2, 3, 4))), Vector4(1, 2, 3, 4));
    EXPECT_EQ(FromJson<Quaternion>(Parse(R"({"x": 1, "y": 2, "z": 3, "w": 4})")), Quaternion(4, 1, 2, 3));
    EXPECT_EQ(FromJson<Rect>(ToJson(Rect{1, 2, 3, 4})), (Rect{1, 2, 3, 4}));
    EXPECT_EQ(FromJson<Color32>(ToJson(Color32{1, 2, 3, 4})), (Color32{1, 2, 3, 4}));
    // Reading by name stays strict about values: a number in quotes is refused, and so is a
    // channel above 255.
    EXPECT_THROW((void)FromJson<Vector2>(Parse(R"({"x": "1"})")), JsonReadError);
    EXPECT_THROW((void)FromJson<Color32>(Parse(R"({"r": 256})")), JsonReadError);
    // Unlike RectInt, Rect has no array form.
    EXPECT_THROW((void)FromJson<Rect>(Parse("[1, 2, 3, 4]")), JsonReadError);
}

TEST(ValueConverters, OtherTypesUseTheLibrarysOwnConversion) {
    EXPECT_EQ(DumpJson(ToJson(std::vector<std::string>{"a", "b"})), R"(["a","b"])");
    EXPECT_EQ(FromJson<int>(Parse("12")), 12);
    // Even for types without a converter of their own, the library's failure comes out as a
    // JsonReadError carrying the path.
    try {
        (void)FromJson<int>(Parse("\"x\""), "launches");
        FAIL();
    } catch (const JsonReadError& error) {
        EXPECT_NE(std::string_view(error.what()).find("Path 'launches'."), std::string_view::npos) << error.what();
    }
}

}  // namespace Mitosa::Tools::JsonTests
