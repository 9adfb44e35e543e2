/*
 * Binds sprites, fills, textures and materials to images on a small screen and checks what each
 * image ends up showing as the model changes. Sprites come from the fixture's atlas and materials
 * from its folder. Several results depend on what was shown before, such as a range or a flag's
 * item that is kept, so the order of the sets within a test matters. An image left without a
 * sprite is expected to be switched off.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/log_watch.h"
#include "widget_fixture.h"

namespace Mitosa::Testing {
namespace {

using namespace BindingTypes;

// The word none stands for a missing sprite, so a failed comparison prints a readable name and a
// null is not followed.
std::string NameOf(const UIImage& image) {
    return image.GetSprite() ? image.GetSprite()->Name : std::string("none");
}

TEST_F(WidgetTest, ASpriteIsShownMirroredAndSizedOnlyWhenItChanges) {
    Screen(R"(<Object name="Icon" scale="2 3 1"><RectTransform/><UIImage/>
  <ImageSpriteBinding Path="Picture" DefaultSprite="Coin" SetNativeSize="true"/></Object>)");
    WidgetModel& model = Model();
    UIImage& image = At<UIImage>("Icon");
    RectTransform& rect = At<RectTransform>("Icon");
    EXPECT_EQ(NameOf(image), "Coin");
    EXPECT_TRUE(image.Enabled());

    model.Picture.SetValue(SpriteOf("Wide"));
    EXPECT_EQ(NameOf(image), "Wide");
    const Vector2 native = rect.SizeDelta();
    // A size that no sprite here has, set by hand: it stays only if the binding does not resize
    // again. Marking dirty below forces the notice that an equal value would not send.
    rect.SetSizeDelta(Vector2(7, 7));
    model.Picture.SetValueAndMarkDirty(SpriteOf("Wide"));
    EXPECT_EQ(rect.SizeDelta(), Vector2(7, 7)) << "the same sprite again keeps the size";
    model.Picture.SetValue(SpriteOf("Coin"));
    EXPECT_NE(rect.SizeDelta(), native);

    // Only the sign of x turns: the scale of 2 becomes -2 and y stays 3.
    model.Picture.SetFlipX(true);
    EXPECT_EQ(image.Owner().LocalScale(), Vector3(-2, 3, 1));
    model.Picture.SetFlipX(false);
    EXPECT_EQ(image.Owner().LocalScale(), Vector3(2, 3, 1)) << "the sign it woke with returns, the size never changes";
}

TEST_F(WidgetTest, AnImageWithoutASpriteIsSwitchedOffAndAPivotNeedsASize) {
    Screen(R"(<Object name="Bare"><RectTransform/><UIImage/><ImageSpriteBinding Path="Picture"/></Object>
<Object name="Pivot"><RectTransform/><UIImage/><ImageSpriteBinding Path="Picture" OffsetBySpritePivot="true"/></Object>)");
    EXPECT_FALSE(At<UIImage>("Bare").Enabled());
    RectTransform& rect = At<RectTransform>("Pivot");
    // No width but a height of 20, so only the vertical pivot can be worked out from the sprite.
    rect.SetSizeDelta(Vector2(0, 20));
    rect.SetAnchoredPosition(Vector2(5, 5));
    Model().Picture.SetValue(SpriteOf("Wide"));
    // Across, the rectangle has no size: that axis keeps its pivot rather than dividing by nothing.
    EXPECT_EQ(rect.Pivot().x, 0.5f);
    EXPECT_TRUE(std::isfinite(rect.Pivot().y));
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(0, 0));
}

TEST_F(WidgetTest, ARangeIsKeptWhileItHoldsTheNumber) {
    Screen(
        R"(<Object name="Badge"><UIImage/><ImageSpriteRangeBinding Path="Level" Ranges="0 10:Coin; 5 20:Gem; 30 40:" DefaultSprite="Star"/></Object>)");
    UIImage& image = At<UIImage>("Badge");
    const std::vector<std::pair<float, std::string>> steps = {{3, "Coin"},  {7.9f, "Coin"},  {15, "Gem"},    {7, "Gem"},
                                                              {25, "Star"}, {-0.5f, "Coin"}, {1e30f, "Star"}};
    // The order counts, because the range in use is kept. 7.9 lies in 0 to 10 and in 5 to 20 and
    // stays Coin; 15 leaves the first range and gives Gem; 7 lies in both again and stays Gem. 25
    // is in none and gives the default, while -0.5 still counts into the range from 0.
    for (const auto& [value, shown] : steps) {
        Model().Level.SetValue(value);
        EXPECT_EQ(NameOf(image), shown) << value;
        EXPECT_TRUE(image.Enabled());
    }
    Model().Level.SetValue(35);
    EXPECT_FALSE(image.Enabled()) << "a range without a sprite hides the image";
}

TEST_F(WidgetTest, FlagsShowTheItemOfTheFlagThatTurnedTrue) {
    Screen(
        R"(<Object name="Icon"><UIImage/><ImageSpriteBoolsBinding Paths="Flag, Other" TrueSprites="Coin, Gem" AllFalseSprite="Star"/></Object>
<Object name="Bare"><UIImage/><ImageSpriteBoolsBinding Paths="Flag" TrueSprites="Coin"/></Object>
<Object name="Text"><SdfLabel/><TextMaterialBoolsBinding Paths="Other" TrueMaterials="Materials/Glow" AllFalseMaterial="Materials/Plain"/></Object>)");
    WidgetModel& model = Model();
    UIImage& image = At<UIImage>("Icon");
    EXPECT_EQ(NameOf(image), "Star");
    EXPECT_FALSE(At<UIImage>("Bare").Enabled()) << "no all-false item hides it";
    EXPECT_EQ(At<SdfLabel>("Text").GetMaterial(), MaterialAt("Materials/Plain"));

    model.Other.SetValue(true);
    // Both flags hold now, and the one that turned true last decides, so Coin is shown rather than
    // Gem.
    model.Flag.SetValue(true);
    EXPECT_EQ(NameOf(image), "Coin");
    EXPECT_EQ(At<SdfLabel>("Text").GetMaterial(), MaterialAt("Materials/Glow"));
    model.Flag.SetValue(false);
    EXPECT_EQ(NameOf(image), "Coin") << "another flag still holds, so the item stays";
    model.Other.SetValue(false);
    EXPECT_EQ(NameOf(image), "Star");
    model.Flag.SetValue(true);
    EXPECT_TRUE(At<UIImage>("Bare").Enabled());
}

TEST_F(WidgetTest, SpritesComeFromAtlasesByNameAndFromConditions) {
    Screen(
        R"(<Object name="Flag"><UIImage/><AtlasSpriteBinding Path="Name" Atlases="Skins, Flags" Default="Star"/></Object>
<Object name="Shown"><VisibilityAtlasBinding Path="Name" Atlases="Flags" OnSpriteExist="true"/></Object>
<Object name="Choice"><UIImage/><ImageSpriteBoolBinding Path="Flag" TrueSprite="Gem"/></Object>
<Object name="World"><SpriteRenderer/><SpriteRendererBinding Path="Picture"/></Object>)");
    WidgetModel& model = Model();
    // Name is still null here, so the default is shown.
    EXPECT_EQ(NameOf(At<UIImage>("Flag")), "Star");
    EXPECT_FALSE(_screen->Find("Shown")->ActiveSelf());
    EXPECT_FALSE(At<UIImage>("Choice").Enabled());
    EXPECT_FALSE(At<SpriteRenderer>("World").Enabled());
    // The fixture has no picture under Skins, so the search has to go on to Flags, the second
    // atlas listed.
    model.Name.SetValue("ru");
    model.Flag.SetValue(true);
    model.Picture.SetValue(SpriteOf("Coin"));
    EXPECT_EQ(NameOf(At<UIImage>("Flag")), "Flags/ru");
    EXPECT_TRUE(_screen->Find("Shown")->ActiveSelf());
    EXPECT_EQ(NameOf(At<UIImage>("Choice")), "Gem");
    EXPECT_EQ(At<SpriteRenderer>("World").GetSprite()->Name, "Coin");
    EXPECT_TRUE(At<SpriteRenderer>("World").Enabled());
}

TEST_F(WidgetTest, FillsTexturesAndMaterialsReachTheirImage) {
    Screen(R"(<Object name="Bar"><UIImage/><ImageFillBinding Path="Level"/>
  <ImageShaderParameterBinding Path="Level" Parameter="_Glow"/></Object>
<Object name="Other"><UIImage/></Object>
<Object name="Flat"><UIImage/><ImageShaderParameterBoolBinding Path="Flag" Parameter="_Mode" Type="Int" TrueValue="3" FalseValue="x"/></Object>
<Object name="Raw"><RawImage/><RawImageTextureBinding Path="Texture"/></Object>
<Object name="Marked"><UIImage/><GraphicMaterialBoolBinding Path="Flag" MaterialOnTrue="Materials/Glow"/>
  <ImageShaderParameterBinding Path="Level" Parameter="_Glow"/></Object>)");
    WidgetModel& model = Model();
    const int glow = Material::PropertyToId("_Glow");
    const int mode = Material::PropertyToId("_Mode");
    model.Level.SetValue(0.4f);
    EXPECT_EQ(At<UIImage>("Bar").FillAmount(), 0.4f);
    EXPECT_EQ(At<UIImage>("Bar").GetMaterial()->GetFloat(glow), 0.4f);
    EXPECT_EQ(At<UIImage>("Other").GetMaterial(), nullptr) << "only the bound image has its own material";
    EXPECT_EQ(At<UIImage>("Flat").GetMaterial()->GetInt(mode), 0) << "a text that is no number gives 0";
    EXPECT_EQ(At<RawImage>("Raw").Texture, PixelTexture{Color::Clear()});
    EXPECT_EQ(At<UIImage>("Marked").GetMaterial()->Shader(), ShaderKind::Sprite) << "its own, for none";

    model.Flag.SetValue(true);
    model.Texture.SetValue(PixelTexture{Color(1, 0, 0, 1)});
    EXPECT_EQ(At<UIImage>("Flat").GetMaterial()->GetInt(mode), 3);
    EXPECT_EQ(At<RawImage>("Raw").Texture, PixelTexture{Color(1, 0, 0, 1)});
    // Level has not changed since the flag did, so the parameter has not been written again and
    // the shared material is still in place. The next set of Level brings the copy.
    EXPECT_EQ(At<UIImage>("Marked").GetMaterial(), MaterialAt("Materials/Glow"));
    model.Level.SetValue(0.7f);
    const MaterialRef& marked = At<UIImage>("Marked").GetMaterial();
    ASSERT_NE(marked, MaterialAt("Materials/Glow")) << "a parameter goes into a copy of the shared material";
    EXPECT_EQ(marked->GetFloat(glow), 0.7f);
    EXPECT_EQ(marked->Shader(), ShaderKind::Text);
    // The shared material defines no _Glow, and reading 0 here shows that the 0.7 went into the
    // copy alone and not to other users of the material.
    EXPECT_EQ(MaterialAt("Materials/Glow")->GetFloat(glow), 0.0f);
    // No texture gives the same clear pixel as at the start, not the last picture.
    model.Texture.SetValue(std::nullopt);
    EXPECT_EQ(At<RawImage>("Raw").Texture, PixelTexture{Color::Clear()});
}

}  // namespace
}  // namespace Mitosa::Testing
