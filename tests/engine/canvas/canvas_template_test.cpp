#include <gtest/gtest.h>

#include "engine/canvas/button.h"
#include "engine/canvas/canvas_types.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/scene/template_loader.h"
#include "event_fixture.h"

namespace Mitosa {
namespace {

using Testing::EventTest;

TEST_F(EventTest, TemplatesBuildWidgetsThatWorkOnceInTheScene) {
    RegisterCanvasTypes();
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
    EXPECT_EQ(play.TargetGraphic.Get(), copy.Find("Content/Play")->GetComponent<UIImage>());
    int clicks = 0;
    play.Clicked.Subscribe([&] { ++clicks; });
    Frame();
    Click({640, 360});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Mitosa
