/*
 * Checks Format through tables of format string, arguments and expected text, then with exact
 * decimals, faulty strings and a reused argument list. Faulty input never throws here: the text is
 * kept or the value takes its default form, and a warning is logged once for each string.
 */
#include "engine/base/format.h"

#include <gtest/gtest.h>

#include "engine/base/date_time.h"
#include "engine/base/services.h"
#include "support/log_watch.h"

namespace Mitosa {
namespace {

enum class Team : std::uint8_t { Red, Blue };
// Gives the enumerators their names, which lets the table below expect "Blue" instead of a number.
REFLECT_ENUM(Team, Red, Blue)

struct FormatCase {
    std::string_view Format;
    FormatArgs Args;
    std::string_view Expected;
};

class FormatTest : public testing::Test {
protected:
    // Stands for the whole of each test, so the engine's services exist while Format runs.
    Services Engine;
};

TEST_F(FormatTest, FillsPlaceholdersAsTheGameWritesThem) {
    // Halves round away from zero, and by the decimal digits: 2.675 gives 2.68 although the
    // nearest double lies slightly below it. A value rounded to zero loses its minus sign. Text
    // arguments ignore a numeric format, absent ones leave nothing, and a positive alignment pads
    // on the left, a negative one on the right. A float shows its own shortest digits, 0.1, not
    // those of the double it widens to.
    const FormatCase cases[] = {
        // Diagnostic overlays: a float frame rate rounded, whole milliseconds, two decimals.
        {"FPS: {0:00} Ping: {1}ms Traff: {2:0.00}mb", {40 / 1.5f, 85, 1.2349}, "FPS: 27 Ping: 85ms Traff: 1.23mb"},
        {"FPS: {0:00} Ping: {1}ms Traff: {2:0.00}mb", {"0", "0", "0"}, "FPS: 0 Ping: 0ms Traff: 0mb"},
        {"{0:0.0} ms ({1:0.} fps)", {16.666, 59.5}, "16.7 ms (60 fps)"},
        {"{0:00}", {7}, "07"},
        {"{0:00}", {150}, "150"},
        {"{0:00}", {2.5}, "03"},
        {"{0:00}:{1:00}:{2:00}", {1, 2, 3}, "01:02:03"},
        {"{0:F2}K", {1.23}, "1.23K"},
        {"{0:F2}M", {0.5}, "0.50M"},
        {"{0:F0}", {-0.4}, "0"},
        {"{0:0.#}", {1.25}, "1.3"},
        {"{0:0.#}", {2.0}, "2"},
        {"{0:0.#}", {99.94}, "99.9"},
        {"{0:0}", {99.95}, "100"},
        {"{0:0.00}", {2.675}, "2.68"},
        {"{0:0.00}", {-0.001}, "0.00"},
        {"{0:#.##}", {0.5}, ".5"},
        {"{0:N0}", {1000}, "1 000"},
        {"{0:N0}", {-1234567}, "-1 234 567"},
        {"{0:N0}", {999}, "999"},
        {"{0:N2}", {1234.5}, "1 234.50"},
        {"{0:D2}", {5}, "05"},
        {"{0:D2}", {-5}, "-05"},
        {"{0:x} {0:0.00}", {"text"}, "text text"},
        // Repeated, unused and absent arguments, escaped braces, alignment.
        {"{1}-{0}-{1}", {"a", "b", "unused"}, "b-a-b"},
        {"[{0}]", {std::nullopt}, "[]"},
        {"[{0}]", {static_cast<const char*>(nullptr)}, "[]"},
        {"{{0}} {{{0}}}", {5}, "{0} {5}"},
        {"[{0,5}|{0,-5}]", {42}, "[   42|42   ]"},
        // Default texts.
        {"{0} {1}", {true, false}, "True False"},
        {"{0}", {Team::Blue}, "Blue"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {1.0 / 3}, "0.3333333333333333"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {0.00001}, "1E-05"},
        {"{0}", {Vector2(1, 2.5f)}, "(1.00, 2.50)"},
        {"{0}", {Vector3(1, 2, -3)}, "(1.00, 2.00, -3.00)"},
        {"{0}", {Color{1, 0.5f, 0, 1}}, "RGBA(1.000, 0.500, 0.000, 1.000)"},
        {"{0}", {Rect{1, 2, 30, 40}}, "(x:1.00, y:2.00, width:30.00, height:40.00)"},
        {"{0}", {DateTimeKind::Utc}, "Utc"},
        {"{0}", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
        {"{0}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Format(c.Format, c.Args), c.Expected) << c.Format;
    }
}

TEST_F(FormatTest, PrintsMoneyExactly) {
    // 499 units with two decimals are 4.99.
    EXPECT_EQ(Format("{0}", Decimal::FromUnits(499, 2)), "4.99");
    // The trailing zero is kept for display, yet 1.0 and 1.00 compare equal below.
    EXPECT_EQ(Format("{0}", *Decimal::Parse("0.10")), "0.10");
    EXPECT_EQ(Format("{0}", *Decimal::FromDouble(0.99)), "0.99");
    EXPECT_EQ(Format("{0}", *Decimal::FromDouble(149.0)), "149");
    EXPECT_EQ(Format("{0:F1}", *Decimal::Parse("-2.25")), "-2.3");
    // The lowest 64-bit value must parse although its digits without the sign do not fit. The same
    // digits without a minus, one above the maximum, are refused below.
    EXPECT_EQ(Format("{0}", *Decimal::Parse("-9223372036854775808")), "-9223372036854775808");
    EXPECT_EQ(*Decimal::Parse("1.0"), *Decimal::Parse("1.00"));
    EXPECT_LT(*Decimal::Parse("0.99"), Decimal(1));
    EXPECT_FALSE(Decimal::Parse("1.2.3"));
    EXPECT_FALSE(Decimal::Parse("9223372036854775808"));
    EXPECT_FALSE(Decimal::FromDouble(std::numeric_limits<double>::infinity()));
}

TEST_F(FormatTest, ABadFormatKeepsItsTextAndWarnsOncePerString) {
    Testing::ExpectLog("Format string");
    // A placeholder that cannot be filled stays as written while the others are still replaced. A
    // format that does not suit the value, such as D2 for 1.5, falls back to the default text.
    const FormatCase cases[] = {
        {"{0} and {3}", {"a"}, "a and {3}"},
        {"{0", {"a"}, "{0"},
        {"a } b", {}, "a } b"},
        {"{x}{0}", {1}, "{x}1"},
        {"{0:E2}", {1.5}, "1.5"},
        {"{0:D2}", {1.5}, "1.5"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Format(c.Format, c.Args), c.Expected) << c.Format;
        // The repeat is deliberate: the result must be the same, but no second warning may follow.
        EXPECT_EQ(Format(c.Format, c.Args), c.Expected) << c.Format;
    }
    // Six strings formatted twice make twelve calls and six warnings. A new row needs a format
    // string of its own, or this count no longer matches.
    EXPECT_EQ(Testing::CountLogged("Format string"), static_cast<int>(std::size(cases)));
}

TEST_F(FormatTest, AReusedArgumentListFormatsItsCurrentValues) {
    // Both slots start empty, so the second placeholder first leaves nothing after the slash.
    FormatArgs args(2);
    args[0] = 1;
    EXPECT_EQ(Format("{0}/{1}", args), "1/");
    // A slot may change its type between calls, here from a number to text.
    args[0] = "one";
    args[1] = 2.5;
    EXPECT_EQ(Format("{0}/{1}", args), "one/2.5");
}

}  // namespace
}  // namespace Mitosa
