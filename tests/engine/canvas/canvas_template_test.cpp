/*
 * Checks that XML templates become working widgets, that short placement attributes give the right
 * rectangles, and that the Sdf text widgets stay apart from the plain ones. For templates, the
 * types are registered first, then TemplateLoader builds a tree that serves as a pattern, and
 * World instantiates a copy of it under a canvas. A Frame() follows before clicks or bounds are
 * checked. The screen is 1280x720 with y growing upwards, so the expected rectangles can be worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include "engine/canvas/button.h"
#include "engine/canvas/canvas_types.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/sdf_input_field.h"
#include "engine/canvas/sdf_label.h"
#include "engine/scene/template_loader.h"
#include "event_fixture.h"

namespace Mitosa {
namespace {

using Testing::EventTest;

TEST_F(EventTest, TemplatesBuildWidgetsThatWorkOnceInTheScene) {
    RegisterCanvasTypes();
    // References begin with @: "@Content" names another object in the template, and "@." the
    // object that carries the attribute. Each ends up as the component its property holds, here a
    // RectTransform and a UIImage.
    const TemplateResult result = TemplateLoader::Current().Build(R"(<Object name="List">
  <RectTransform/>
  <UIImage Tint="#102737"/>
  <ScrollRect Content="@Content" Horizontal="false"/>
  <Object name="Content">
    <RectTransform/>
    <Object name="Play">
      <RectTransform/>
      <UIImage/>
      <Button TargetGraphic="@."/>
    </Object>
  </Object>
</Object>)",
                                                                  "List");
    ASSERT_TRUE(result.Root) << result.Error->ToString();
    SceneObject& list = *result.Root;
    EXPECT_EQ(list.GetComponent<ScrollRect>()->Content.Get(), RectTransform::Of(*list.Find("Content")));
    EXPECT_FALSE(list.GetComponent<ScrollRect>()->Horizontal);

    Canvas& canvas = MakeHitCanvas();
    SceneObject& copy = World::Current().Instantiate(list, &canvas.Owner());
    Button& play = *copy.Find("Content/Play")->GetComponent<Button>();
    // The copy's button must point at the copy's own image; a reference copied as it stands would
    // still lead into the template.
    EXPECT_EQ(play.TargetGraphic.Get(), copy.Find("Content/Play")->GetComponent<UIImage>());
    int clicks = 0;
    play.Clicked.Subscribe([&] { ++clicks; });
    Frame();
    Click({640, 360});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Mitosa

namespace Mitosa {
namespace {

using Testing::EventTest;

TEST_F(EventTest, ShortAttributesPlaceRectanglesWhateverTheirOrder) {
    RegisterCanvasTypes();
    // Play gives its size and offset before the anchor they depend on, so placement cannot be
    // applied attribute by attribute as read. An inset takes four numbers, or two for the
    // horizontal and vertical sides.
    const TemplateResult result = TemplateLoader::Current().Build(R"(<Object name="Screen" anchor="stretch">
  <Object name="Play" size="220 82" offset="0 24" anchor="bottom"/>
  <Object name="Body" inset="24 96 24 24" anchor="stretch"/>
  <Object name="Badge" anchor="1 1" pivot="1 1" size="40 40"/>
  <Object name="Field" anchor="top" size="400 48">
    <RectTransform/>
    <UIImage/>
    <SdfInputField TextComponent="@Text" CharacterLimit="12" Text="Ёжик"/>
    <Object name="Text" anchor="stretch" inset="12 0">
      <SdfLabel FontSize="28" Alignment="MiddleLeft"/>
    </Object>
  </Object>
</Object>)",
                                                                  "Screen");
    ASSERT_TRUE(result.Root) << result.Error->ToString();
    Canvas& canvas = MakeHitCanvas();
    SceneObject& screen = World::Current().Instantiate(*result.Root, &canvas.Owner());
    Frame();
    const auto bounds = [&](const char* path) { return RectTransform::Of(*screen.Find(path))->WorldBounds(); };
    // Centred on the bottom edge, x is 640 - 110 = 530. The pivot follows the anchor to the
    // bottom, so y is just the offset, 24.
    EXPECT_EQ(bounds("Play"), (Rect{530, 24, 220, 82})) << "sits on the bottom edge, lifted by its offset";
    // The sides take 48 off 1280, and top and bottom take 96 + 24 off 720. That y is 24 shows that
    // the second inset number is the top one.
    EXPECT_EQ(bounds("Body"), (Rect{24, 24, 1232, 600}));
    EXPECT_EQ(bounds("Badge"), (Rect{1240, 680, 40, 40}));
    // The field spans x 440 to 840 and y 672 to 720; the inset takes 12 from each side and nothing
    // from the height.
    EXPECT_EQ(bounds("Field/Text"), (Rect{452, 672, 376, 48}));
    EXPECT_EQ(screen.Find("Field")->GetComponents<RectTransform>().size(), 1u) << "the element's own one is used";

    SdfLabel& label = *screen.Find("Field/Text")->GetComponent<SdfLabel>();
    EXPECT_EQ(label.Text(), "Ёжик") << "the field shows its text";
    EXPECT_EQ(label.Style().FontSize, 28);
    EXPECT_EQ(label.Style().Alignment, TextAlignment::MiddleLeft);
    EXPECT_EQ(screen.Find("Field")->GetComponent<SdfInputField>()->CharacterLimit, 12);
}

TEST_F(EventTest, ABadPlacementIsAnErrorAtItsLine) {
    RegisterCanvasTypes();
    // In turn: an unknown anchor name, one number where two are needed, three where two or four
    // fit, and text where numbers belong.
    for (const char* wrong : {R"(anchor="middle")", R"(size="220")", R"(inset="1 2 3")", R"(offset="x y")"}) {
        const TemplateResult result = TemplateLoader::Current().Build(
            fmt::format("<Object name=\"Screen\">\n  <Object name=\"Play\" {}/>\n</Object>", wrong), "Screen.xml");
        ASSERT_TRUE(result.Error) << wrong;
        EXPECT_FALSE(result.Root);
        EXPECT_EQ(result.Error->File, "Screen.xml");
        EXPECT_EQ(result.Error->Line, 2) << wrong;
    }
}

TEST_F(EventTest, TheTwoKindsOfLabelAndFieldAreDistinctAndFocusIsCalledByName) {
    Canvas& canvas = MakeHitCanvas();
    UIImage& background = ImageBox(canvas.Owner(), {0, 0}, {300, 40}, "Field");
    SceneObject& field = background.Owner();
    Label& plain = field.CreateChild("Text").AddComponent<Label>();
    field.Find("Text")->AddComponent<RectTransform>();
    SdfLabel& sdf = field.Find("Text")->AddComponent<SdfLabel>();
    EXPECT_EQ(field.Find("Text")->GetComponent<Label>(), &plain);
    EXPECT_EQ(field.Find("Text")->GetComponent<SdfLabel>(), &sdf);

    SdfInputField& input = field.AddComponent<SdfInputField>();
    input.TextComponent = &sdf;
    // Asking for an InputField must not find the Sdf kind.
    EXPECT_EQ(field.GetComponent<InputField>(), nullptr);
    std::vector<std::string> heard;
    input.SelectedEvent.Subscribe([&](const std::string& text) { heard.push_back("select " + text); });
    input.Deselected.Subscribe([&](const std::string& text) { heard.push_back("deselect " + text); });
    input.Submitted.Subscribe([&](const std::string& text) { heard.push_back("submit " + text); });
    input.SetText("чат");
    Frame();

    const TypeInfo& type = TypeInfo::Of<SdfInputField>();
    ASSERT_NE(type.FindMethod("ActivateInputField"), nullptr);
    ASSERT_NE(type.FindMethod("DeactivateInputField"), nullptr);
    // The call by name acts at once: focus and selection are checked before another frame runs.
    type.FindMethod("ActivateInputField")->Invoke(&input, {});
    EXPECT_TRUE(input.IsFocused());
    EXPECT_EQ(EventSystem::Current().Selected(), &field);
    type.FindMethod("DeactivateInputField")->Invoke(&input, {});
    input.ActivateInputField();
    Feed().KeyDown(Key::Enter);
    Frame();
    EXPECT_EQ(sdf.Text(), "чат");
    EXPECT_EQ(plain.Text(), "");
    // The first select and deselect come from the calls by name. After the direct activation,
    // Enter submits before the focus is lost, so "submit" precedes the last "deselect".
    EXPECT_EQ(heard,
              (std::vector<std::string>{"select чат", "deselect чат", "select чат", "submit чат", "deselect чат"}));
}

}  // namespace
}  // namespace Mitosa
