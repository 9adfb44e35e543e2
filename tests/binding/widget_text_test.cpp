/*
 * Checks how model values become text, colours, sprites and materials on labels, images and
 * renderers. A test builds a screen, sets properties and reads the components; tables of cases run
 * one binding through several inputs. Some tables depend on their order, because an input that
 * matches nothing may leave the result of the case before it. The tests with faulty markup name
 * the log lines they expect and check that the widget stays as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/log_watch.h"
#include "widget_fixture.h"

namespace Mitosa::Testing {
namespace {

using namespace BindingTypes;

TEST_F(WidgetTest, TextIsUpperCasedThenFormattedThenCut) {
    struct Case {
        std::string Settings;
        Text Value;
        std::string Shown;
    };
    // Settings is pasted into the binding's attributes. In the first row BOB is upper case but
    // Hello is not, so the case changes before formatting, and the outer blanks are dropped.
    // "#{0}" makes "#12345", cut to "#123", so the format counts toward the limit. The last row
    // counts letters, not bytes: each of its two letters takes two bytes in UTF-8.
    const std::vector<Case> cases = {
        {R"(ForceUpperCase="true" FormatString=" Hello, {0}! ")", "bob", "Hello, BOB!"},
        {R"(FormatString="[{0}]")", std::string(), "[]"},
        {R"(FormatString="[{0}]")", std::nullopt, "[]"},
        {R"(CharacterLimit="3" CharacterLimitMode="StripLeft")", "Settings", "ngs"},
        {R"(CharacterLimit="3")", "Settings", "Set"},
        {R"(CharacterLimit="4" FormatString="#{0}")", "12345", "#123"},
        {R"(CharacterLimit="2")", "Ёж!", "Ёж"},
    };
    for (const Case& test : cases) {
        Screen(R"(<Object name="Label"><Label/><TextBinding Path="Name" )" + test.Settings + "/></Object>");
        Model().Name.SetValue(test.Value);
        EXPECT_EQ(At<Label>("Label").Text(), test.Shown) << test.Settings;
        // The next case builds the same names again, so the old screen is removed and a frame run
        // first.
        Destroy(*_screen);
        Frame();
    }
}

TEST_F(WidgetTest, TextGoesToTheLabelElseToTheInputFieldAndShowsAnyKind) {
    Screen(R"(<Object name="Both"><Label/><InputField/><TextBinding Path="Count"/></Object>
<Object name="Field"><InputField/><TextBinding Path="Level" FormatString="{0} m"/></Object>
<Object name="Sharp"><SdfLabel/><SdfInputField/><TextBinding Path="Count"/></Object>
<Object name="SharpField"><SdfInputField/><TextBinding Path="Level"/></Object>
<Object name="Labels"><SdfLabel/><Label/><TextBinding Path="Count"/></Object>)");
    // Where an object has several possible targets just one is written; the others must stay
    // empty.
    Model().Count.SetValue(42);
    Model().Level.SetValue(1.5f);
    EXPECT_EQ(At<Label>("Both").Text(), "42");
    EXPECT_EQ(At<InputField>("Both").Text(), "");
    EXPECT_EQ(At<InputField>("Field").Text(), "1.5 m") << "the text of the value fills the format";
    EXPECT_EQ(At<SdfLabel>("Sharp").Text(), "42") << "the distance-field kinds are written alike";
    EXPECT_EQ(At<SdfInputField>("Sharp").Text(), "");
    EXPECT_EQ(At<SdfInputField>("SharpField").Text(), "1.5");
    EXPECT_EQ(At<Label>("Labels").Text(), "42") << "the plain label wins over a distance-field one";
    EXPECT_EQ(At<SdfLabel>("Labels").Text(), "");
}

TEST_F(WidgetTest, ColoursReachGraphicsAndRenderers) {
    Screen(R"(<Object name="Rgb"><Label Tint="#10203080"/><TextColorBinding Path="Tint"/></Object>
<Object name="Full"><Label/><TextFullColorBinding Path="Tint"/></Object>
<Object name="Plain"><UIImage/><ColorBinding Path="Tint"/></Object>
<Object name="Alpha"><UIImage Tint="#FF0000"/><ColorChannelBinding Path="Level" Channel="Alpha"/></Object>
<Object name="Flag"><UIImage/><GraphicColorBoolBinding Path="Flag" ColorOnTrue="#00FF00" ColorOnFalse="#FF0000"/></Object>
<Object name="World"><SpriteRenderer/><SpriteRendererColorBoolBinding Path="Flag" PositiveColor="#0000FF"/></Object>)");
    WidgetModel& model = Model();
    const Color blue{0, 0, 1, 1};
    // Blue has an alpha of 1, so the labels part ways: Rgb stays at 0x80 / 255, about 0.5, and
    // Full takes the 1.
    model.Tint.SetValue(blue);
    model.Level.SetValue(0.25f);
    model.Flag.SetValue(true);
    EXPECT_EQ(At<Label>("Rgb").Tint, Color(0, 0, 1, 0x80 / 255.0f)) << "the label keeps its alpha";
    EXPECT_EQ(At<Label>("Full").Tint, blue);
    EXPECT_EQ(At<UIImage>("Plain").Tint, blue);
    EXPECT_EQ(At<UIImage>("Alpha").Tint, Color(1, 0, 0, 0.25f));
    EXPECT_EQ(At<UIImage>("Flag").Tint, Color(0, 1, 0, 1));
    EXPECT_EQ(At<SpriteRenderer>("World").Tint, blue);
    model.Flag.SetValue(false);
    EXPECT_EQ(At<UIImage>("Flag").Tint, Color(1, 0, 0, 1));
    // No colour is given for false, so the renderer turns fully transparent rather than keeping
    // the blue.
    EXPECT_EQ(At<SpriteRenderer>("World").Tint, Color::Clear());
}

TEST_F(WidgetTest, TheIntegerLookupPicksARowTheDefaultOrNothing) {
    // Rows 1, 5 and 10; the colour variant has no default and so changes nothing outside them without boundaries.
    Screen(
        R"(<Object name="Edge"><UIImage/><SpriteIntBinding Path="Count" _elements="1:Coin; 5:Gem; 10:Star" _default="Wide" _useBoundaryValues="true"/></Object>
<Object name="Default"><UIImage/><SpriteRenderer/><SpriteIntBinding Path="Count" _elements="1:Coin; 5:Gem; 10:Star" _default="Wide"/></Object>
<Object name="Colour"><UIImage Tint="#808080"/><GraphicColorIntBinding Path="Count" _elements="1:#FF0000; 5:#00FF00; 10:#0000FF"/></Object>
<Object name="Text"><SdfLabel/><TextMaterialsIntBinding Path="Count" Elements="1:Materials/Glow; 10:Materials/Plain" Default="Materials/Plain"/></Object>)");
    const auto spriteName = [this](std::string_view path) {
        const Sprite* sprite = At<UIImage>(path).GetSprite();
        return sprite ? sprite->Name : std::string("none");
    };
    struct Case {
        int Value;
        std::string Edge, Default, RendererSprite;
        Color Colour;
    };
    const Color grey = *Color::FromHex("#808080");
    // The order matters. 3 lies between rows and keeps the Gem left by 5. At 0 and 11 the boundary
    // values pick the first and last row, a default picks Wide, and with neither the colour stays
    // green from 5.
    const std::vector<Case> cases = {
        {5, "Gem", "Gem", "Gem", Color(0, 1, 0, 1)},
        {3, "Gem", "Gem", "Gem", Color(0, 1, 0, 1)},  // between rows: nothing changes
        {0, "Coin", "Wide", "Wide", Color(0, 1, 0, 1)},
        {11, "Star", "Wide", "Wide", Color(0, 1, 0, 1)},
        {10, "Star", "Star", "Star", Color(0, 0, 1, 1)},
    };
    EXPECT_EQ(At<UIImage>("Colour").Tint, grey) << "0 is outside the rows";
    for (const Case& test : cases) {
        Model().Count.SetValue(test.Value);
        EXPECT_EQ(spriteName("Edge"), test.Edge) << test.Value;
        EXPECT_EQ(spriteName("Default"), test.Default) << test.Value;
        // One binding fills both the image and the renderer on its object.
        EXPECT_EQ(At<SpriteRenderer>("Default").GetSprite()->Name, test.RendererSprite) << test.Value;
        EXPECT_EQ(At<UIImage>("Colour").Tint, test.Colour) << test.Value;
    }
    // The last case left Count at 10, whose row names the plain material; 1 then switches to the
    // glow.
    EXPECT_EQ(At<SdfLabel>("Text").GetMaterial(), MaterialAt("Materials/Plain"));
    Model().Count.SetValue(1);
    EXPECT_EQ(At<SdfLabel>("Text").GetMaterial(), MaterialAt("Materials/Glow"));
}

TEST_F(WidgetTest, TheBitmaskPicksTheFirstMatchingRow) {
    Screen(
        R"(<Object name="Cell"><SpriteRenderer/><SpriteRendererColorBitmaskBinding Path="Count" _elements="0 Set:#FF0000; 1 Clear:#0000FF"/></Object>)");
    // Rows are tried in order: 1 has bit 0 set and bit 1 clear, so it matches both and takes red.
    // 0 matches the second row, 3 the first. 2 matches neither, and since the case before left
    // blue, white shows that the tint is reset, not kept.
    const std::vector<std::pair<int, Color>> cases = {
        {1, Color(1, 0, 0, 1)}, {0, Color(0, 0, 1, 1)}, {2, Color::White()}, {3, Color(1, 0, 0, 1)}};
    for (const auto& [value, colour] : cases) {
        Model().Count.SetValue(value);
        EXPECT_EQ(At<SpriteRenderer>("Cell").Tint, colour) << value;
    }
}

TEST_F(WidgetTest, ARecordShowsItsColourOrOneOfItsTexts) {
    Screen(R"(<Object name="Colour"><Label Tint="#00000080"/><TextCSSBinding Path="Tag"/></Object>
<Object name="Second"><Label/><TextCSSBinding Path="Tag" ElementType="Str2"/></Object>)");
    WidgetModel& model = Model();
    model.Tag.SetFormatString("<{0}>");
    model.Tag.SetValue(std::make_shared<const ColorStrStr>(Color(1, 0, 0, 1), "Clan", "Bob"));
    EXPECT_EQ(At<Label>("Colour").Tint, Color(1, 0, 0, 0x80 / 255.0f));
    EXPECT_EQ(At<Label>("Second").Text(), "<Bob>");
    // Without a record the text is emptied, brackets of the format included, while the colour
    // stays.
    model.Tag.SetValue(nullptr);
    EXPECT_EQ(At<Label>("Colour").Tint, Color(1, 0, 0, 0x80 / 255.0f)) << "no record keeps the colour";
    EXPECT_EQ(At<Label>("Second").Text(), "");
}

TEST_F(WidgetTest, AMistypedRowSpriteOrMaterialIsAnErrorWithTheObjectsPath) {
    // The key x is not a number, and the known sprite is Coin, not Coins. The material is reported
    // twice, once by its asset path and once with the path of the object that asked for it.
    ExpectLog("Screen/Cell: cannot read the row \"x:#FF0000\"");
    ExpectLog("Screen/Cell: no sprite \"Coins\"");
    ExpectLog("No material asset at \"Materials/Glwo\"");
    ExpectLog("Screen/Title: no material \"Materials/Glwo\"");
    Screen(R"(<Object name="Cell"><UIImage/><SpriteIntBinding Path="Count" _elements="x:#FF0000; 1:Coins"/></Object>
<Object name="Title"><SdfLabel/><TextMaterialsIntBinding Path="Count" Elements="0:Materials/Glwo"/></Object>)");
    EXPECT_EQ(At<SdfLabel>("Title").GetMaterial(), nullptr);
}

TEST_F(WidgetTest, TheTypesMayBeRegisteredAgain) {
    // Layers above register the binding types as they start; a second time must change nothing.
    Binding::RegisterBindingTypes();
    Screen(R"(<Object name="Title"><SdfLabel/><TextBinding Path="Name"/></Object>)");
    Model().Name.SetValue("again");
    EXPECT_EQ(At<SdfLabel>("Title").Text(), "again");
}

TEST_F(WidgetTest, APathThatDoesNotResolveIsReportedAndTheWidgetIsLeftAlone) {
    // The path is a misspelt Name. The entry gives the binding's type, the path and the whole way
    // to the object, so the mistake can be found in the markup.
    ExpectLog("[Binding] BindingTarget \"TextBinding\" by path \"Nmae\" \nTransform: \"Screen/Hud/Title\"");
    Screen(R"(<Object name="Hud"><Object name="Title"><Label/><TextBinding Path="Nmae"/></Object></Object>)");
    EXPECT_EQ(At<Label>("Hud/Title").Text(), "");
}

}  // namespace
}  // namespace Mitosa::Testing
