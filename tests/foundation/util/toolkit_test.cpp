/*
 * Checks the small helpers without an engine: guarded calls, enum values and flags, list and map
 * operations, colours, vectors, zero tests and text to number conversion. Most tests pair an
 * ordinary call with its limits, such as empty lists, indexes out of range or unreadable text, and
 * pin down whether the result is a default, a clamped value or an exception.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/util/action_extensions.h"
#include "foundation/util/collection_extensions.h"
#include "foundation/util/color_extensions.h"
#include "foundation/util/color_utils.h"
#include "foundation/util/convertable_string.h"
#include "foundation/util/enum_tools.h"
#include "foundation/util/math_tools.h"
#include "foundation/util/vector_extensions.h"
#include "support/log_watch.h"

namespace Mitosa::Tools {
namespace {

enum class Signed : std::int32_t { Minus = -1, Zero = 0, Two = 2 };
// Listed in a different order from both the declaration and the values, so the order of Values has
// to come from sorting.
REFLECT_ENUM(Signed, Two, Minus, Zero)

enum class Bits : std::uint8_t { None = 0, Two = 2, Four = 4, Eight = 8 };
REFLECT_ENUM(Bits, None, Two, Four, Eight)

TEST(ActionExtensions, TryCatchCallLogsWhatTheCallThrows) {
    Testing::ExpectLog("bad call");
    int received = 0;
    ActionExtensions::TryCatchCall(std::function<void(int)>([&](int value) { received = value; }), 5);
    ActionExtensions::TryCatchCall(std::function<void()>([] { throw std::runtime_error("bad call"); }));
    // Holds no function. Calling it directly would throw std::bad_function_call; here the call
    // must simply come back.
    ActionExtensions::TryCatchCall(std::function<void(int, int)>(), 1, 2);
    EXPECT_EQ(received, 5);
    EXPECT_EQ(Testing::CountLogged("bad call"), 1);
}

TEST(EnumTools, ListsValuesByTheirBitsAndWidensWithoutSign) {
    // The order follows the unsigned bit pattern: 0, 2, and then -1, whose 32 bits read as
    // 4294967295.
    EXPECT_EQ(EnumTools<Signed>::Values, (std::array{Signed::Zero, Signed::Two, Signed::Minus}));
    EXPECT_EQ(EnumTools<Signed>::Count, 3);
    // The maximum compares signed values, so it is 2 although Minus is last in the list.
    EXPECT_EQ(EnumTools<Signed>::MaxValueAsInt(), 2);
    EXPECT_EQ(EnumTools<Signed>::To<std::uint64_t>(Signed::Minus), 4294967295u);
    // Widening fills with zeros even for a signed target, so -1 becomes 4294967295. At the same
    // width the bits are unchanged and -1 stays -1.
    EXPECT_EQ(EnumTools<Signed>::To<std::int64_t>(Signed::Minus), 4294967295);
    EXPECT_EQ(EnumTools<Signed>::To<int>(Signed::Minus), -1);

    const auto six = static_cast<Bits>(6);
    EXPECT_TRUE(EnumHelpers::HasFlagNoAlloc(six, Bits::Four));
    // 6 is 4 + 2 and 12 is 8 + 4. They share only the 4, and a flag counts as present only if its
    // whole pattern is set.
    EXPECT_FALSE(EnumHelpers::HasFlagNoAlloc(six, static_cast<Bits>(12)));
    EXPECT_TRUE(EnumHelpers::HasFlagNoAlloc(Bits::None, Bits::None));
}

TEST(CollectionExtensions, InsertResizeAndFindOnEmptyAndFullLists) {
    using namespace ImmutableExtensions;
    const std::vector<std::string> abc{"a", "b", "c"};
    const std::vector<std::string> none;
    EXPECT_EQ(Insert<std::string>(abc, 1, "x"), (std::vector<std::string>{"a", "x", "b", "c"}));
    // An index beyond the end appends, and a negative one inserts at the front.
    EXPECT_EQ(Insert<std::string>(std::vector<std::string>{"a", "b"}, 5, "x"),
              (std::vector<std::string>{"a", "b", "x"}));
    EXPECT_EQ(Insert<std::string>(abc, -2, "x").front(), "x");
    EXPECT_EQ(Insert<std::string>(none, 3, "x"), (std::vector<std::string>{"x"}));
    EXPECT_EQ(Resize<std::string>(abc, 2), (std::vector<std::string>{"a", "b"}));
    // New places are filled with the default value, here empty strings, and a negative size gives
    // an empty list.
    EXPECT_EQ(Resize<std::string>(none, 2), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(Resize<std::string>(abc, -1).empty());

    EXPECT_EQ(FindFirst<std::string>(abc, "c"), 2);
    EXPECT_EQ(FindFirst<std::string>(none, "c"), -1);
    EXPECT_TRUE(Contains<std::string>(abc, "b"));
    EXPECT_EQ(Find<std::string>(abc, [](const std::string& s) { return s > "a"; }), "b");
    // No match gives a default value, which cannot be told from a matching empty string.
    EXPECT_EQ(Find<std::string>(none, [](const std::string&) { return true; }), "");
    EXPECT_EQ(GetLength<std::string>(none), 0u);
    EXPECT_TRUE(CollectionExtensions::IsOneOf(3, {1, 2, 3}));

    std::vector<int> items{1, 2, 3};
    MutableExtensions::Swap<int>(items, 0, 2);
    EXPECT_EQ(items, (std::vector<int>{3, 2, 1}));
    // The list has three items, so index 3 is one past the last.
    EXPECT_THROW(MutableExtensions::Swap<int>(items, 0, 3), std::out_of_range);
    // On an empty span the call returns without checking the indexes, unlike the one above.
    MutableExtensions::Swap<int>(std::span<int>(), 0, 3);

    std::map<std::string, std::vector<int>> map;
    // The result is a reference into the map, so the pushed value stays there for the next call to
    // find.
    DictionaryExtensions::GetOrCreateDefault(map, "k").push_back(1);
    DictionaryExtensions::GetOrCreateDefault(map, "k").push_back(2);
    std::vector<int> taken;
    EXPECT_TRUE(DictionaryExtensions::TryGetAndRemove(map, "k", taken));
    EXPECT_EQ(taken, (std::vector<int>{1, 2}));
    // The first call took the key out, so nothing is left to remove.
    EXPECT_FALSE(DictionaryExtensions::TryGetAndRemove(map, "k", taken));
}

TEST(ColorHelpers, PrintHexAndColourLevels) {
    // The flag controls only the leading #; the alpha digits are written in both cases.
    EXPECT_EQ(ColorExtensions::ToHexString(Color::White(), true), "#FFFFFFFF");
    EXPECT_EQ(ColorExtensions::ToHexString(Color::White(), false), "FFFFFFFF");

    const auto bytes = [](int level) { return Color32::From(ColorUtils::GetPlayerLevelColor(level)); };
    // Level 40 is halfway between the colours for 0 and 80: green lies between 255 and 20 at
    // 137.5, given as 137, and blue between 58 and 20 at 39. Levels outside 0 to 80 take the
    // colour of the nearer end.
    EXPECT_EQ(bytes(40), (Color32{255, 137, 39, 255}));
    EXPECT_EQ(bytes(0), (Color32{255, 255, 58, 255}));
    EXPECT_EQ(bytes(-10), bytes(0));
    EXPECT_EQ(bytes(80), (Color32{255, 20, 20, 255}));
    EXPECT_EQ(bytes(200), bytes(80));
}

TEST(VectorExtensions, RotateAndMeasureSignedAngles) {
    // Angles are in degrees and positive ones turn counterclockwise, from the x axis towards the y
    // axis.
    const Vector2 turned = Vector2Extension::Rotate({1, 0}, 90);
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.y, 1, 1e-6);
    EXPECT_FLOAT_EQ(Vector3Extension::Rotate({1, 0, 5}, 180).z, 5);
    EXPECT_EQ(Vector3Extension::ToVector2({1, 2, 3}), Vector2(1, 2));
    EXPECT_FLOAT_EQ(Vector2Extension::AngleBetween({1, 0}, {0, 1}), 90);
    EXPECT_FLOAT_EQ(Vector2Extension::AngleBetween({0, 1}, {1, 0}), -90);
    // A zero vector has no direction; the result is 0 and not NaN.
    EXPECT_FLOAT_EQ(Vector2Extension::AngleBetween({0, 0}, {1, 0}), 0);
    // For opposite vectors both 180 and -180 are right, so the sign is left open.
    EXPECT_NEAR(std::abs(Vector2Extension::AngleBetween({1, 0}, {-1, 0})), 180, 1e-4);
}

TEST(NumberHelpers, ZeroTestsAndConvertibleTexts) {
    EXPECT_TRUE(MathTools::IsZero(0.0f));
    // The limit itself counts as zero, on the negative side too, and it is smaller than 1e-30.
    EXPECT_TRUE(MathTools::IsZero(-MathTools::Epsilon()));
    EXPECT_FALSE(MathTools::IsZero(1e-30f));
    EXPECT_TRUE(Mathd::IsZero(0.0));
    EXPECT_FALSE(Mathd::IsZero(1e-300));
    EXPECT_EQ(Mathd::Max(1, 2), 2);

    EXPECT_FLOAT_EQ(static_cast<float>(ConvertableString{"1.5"}), 1.5f);
    // The whole text must be an integer: 1.5 is not cut to 1 but gives 0, the same as unreadable
    // text. Surrounding spaces are allowed.
    EXPECT_EQ(static_cast<int>(ConvertableString{"1.5"}), 0);
    EXPECT_EQ(static_cast<int>(ConvertableString{" -12 "}), -12);
    EXPECT_EQ(static_cast<float>(ConvertableString{"abc"}), 0);
    EXPECT_EQ(static_cast<int>(ConvertableString{"abc"}), 0);
    // Above the largest int, 2147483647, the result is 0 and does not wrap.
    EXPECT_EQ(static_cast<int>(ConvertableString{"3000000000"}), 0);
    EXPECT_FLOAT_EQ(ConvertableStringHelper::StringToFloat(" -2.5e1 "), -25);
    // The comma is not accepted as a decimal separator, and the part before it is not used either.
    EXPECT_EQ(ConvertableStringHelper::StringToFloat("1,5"), 0);
    // The largest float is about 3.4e38. Too large a number becomes infinity here, whereas the int
    // conversion gives 0.
    EXPECT_EQ(ConvertableStringHelper::StringToFloat("1e39"), std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace Mitosa::Tools
