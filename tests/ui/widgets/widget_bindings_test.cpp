/*
 * Runs the dropdown, toggle and fixed-value bindings against one model, with the widgets built
 * from a template. The fixture registers the types, sets an atlas, builds the template and hands
 * the tree to the world; the types come first because the template refers to them by name. The
 * tests then work from either end: they set a property and read the widget, or drive the widget
 * and read the property. No test steps the engine, so each effect has to show as soon as the call
 * returns.
 */
#include "ui/widgets/widget_bindings.h"

#include <gtest/gtest.h>

#include "binding/binding_target.h"
#include "binding/binding_types.h"
#include "binding/property_kinds.h"
#include "engine/canvas/canvas_types.h"
#include "engine/canvas/dropdown.h"
#include "engine/render/atlas.h"
#include "engine/render/render_types.h"
#include "engine/render/render_world.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/template_loader.h"
#include "engine/scene/world.h"
#include "ui/manager/ui_canvas_bindings.h"
#include "ui/widgets/ui_properties.h"

namespace Mitosa::Testing::WidgetTypes {

using namespace Mitosa::UI;

struct Language : BaseDropdownElementData {
    using BaseDropdownElementData::BaseDropdownElementData;
};

// The names listed for reflection are the ones the template's Path attributes use, so a rename has
// to reach both.
struct SettingsModel : Binding::Base::BaseBindingBehaviourTarget {
    DropdownListProperty<Language> Languages;
    Binding::BoolProperty Effects;
    Binding::IntProperty Tab;
    Binding::StringProperty Word;
    RoomIdProperty Room;
    REFLECT_CLASS(SettingsModel, (Binding::Base::BaseBindingBehaviourTarget), (Languages, Effects, Tab, Word, Room), (),
                  ())
};

}  // namespace Mitosa::Testing::WidgetTypes

namespace Mitosa::Testing {
namespace {

using namespace Mitosa::UI;
using WidgetTypes::Language;
using WidgetTypes::SettingsModel;

// The caller owns the elements until it moves the vector into the list property. The null second
// argument gives them no picture of their own, which is what sends the icon test to the atlases.
std::vector<std::unique_ptr<Language>> Languages(std::initializer_list<const char*> names) {
    std::vector<std::unique_ptr<Language>> made;
    for (const char* name : names) made.push_back(std::make_unique<Language>(name, nullptr));
    return made;
}

class WidgetBindingsTest : public testing::Test {
protected:
    WidgetBindingsTest() {
        RegisterRenderTypes();
        RegisterCanvasTypes();
        Binding::RegisterBindingTypes();
        RegisterUITypes();
        // Language is declared in this test, so the shared registration calls above cannot cover
        // this instance of the list template.
        Binding::Base::PropertyKinds::Current().Register<DropdownListProperty<Language>>();
        std::vector<AtlasPicture> pictures;
        // `Flags/ru` has the prefix of an atlas that the template's `Skins, Flags` names; `en` has
        // no prefix, so the search must not find it.
        for (const char* name : {"Flags/ru", "en"}) {
            AtlasPicture& picture = pictures.emplace_back();
            picture.Description.Name = name;
            picture.Description.Size = Vector2(8.0f, 8.0f);
            picture.Pixels = Image::Blank(8, 8);
        }
        std::string error;
        RenderWorld::Current().SetAtlas(*Atlas::Build(std::move(pictures), error));
        SceneTypes::Current().RegisterComponent<SettingsModel>();
        TemplateResult result = TemplateLoader::Current().Build(R"(
<Object name="Settings">
  <SettingsModel/>
  <Object name="Language"><RectTransform/><Dropdown/><DropdownBinding Path="Languages" Atlases="Skins, Flags"/></Object>
  <Object name="Effects"><RectTransform/><ToggleBinding Path="Effects"/></Object>
  <Object name="Tab"><SetIntBinding Path="Tab"/><SetStringBinding Path="Word"/></Object>
</Object>)",
                                                                "Settings.xml");
        EXPECT_TRUE(result.Root) << (result.Error ? result.Error->ToString() : "");
        // The world takes the tree over from the result; Root and Model only point into it.
        Root = &World::Current().Add(std::move(result.Root));
        Model = Root->GetComponent<SettingsModel>();
    }

    Engine _engine{EngineOptions{.VirtualClock = true}};
    SceneObject* Root = nullptr;
    SettingsModel* Model = nullptr;
};

TEST_F(WidgetBindingsTest, TheDropdownShowsTheListAndHoldsNoSelectionAsNone) {
    auto& dropdown = *Root->Find("Language")->GetComponent<Dropdown>();
    std::vector<int> indices;
    std::vector<Language*> selected;
    auto byIndex = Model->Languages.OnSelectionIndexChanged.Subscribe([&](int index) { indices.push_back(index); });
    auto byElement = Model->Languages.OnSelectionChanged.Subscribe([&](Language* e) { selected.push_back(e); });

    Model->Languages.Set(Languages({"English", "Русский"}), 1);
    ASSERT_EQ(dropdown.Options().size(), 2u);
    EXPECT_EQ(dropdown.Options()[1].Text, "Русский");
    EXPECT_EQ(dropdown.Value(), 1);
    EXPECT_TRUE(Model->Languages.Value()[1]->IsSelected.Value());

    // With -1 the dropdown must not fall back to entry 0, and the subscribers hear -1 and a null
    // element.
    Model->Languages.Set(Languages({"English", "Русский"}), -1);
    EXPECT_EQ(dropdown.Value(), -1) << "none stays none";
    EXPECT_FALSE(Model->Languages.Value()[0]->IsSelected.Value());
    EXPECT_EQ(selected.back(), nullptr);
    EXPECT_EQ(indices.back(), -1);

    // Counted while -1 is already the selection, so that setting it again must add no event.
    const std::size_t heard = indices.size();
    Model->Languages.SetSelected(-1);
    EXPECT_EQ(indices.size(), heard) << "the same index says nothing";

    // Here the change starts at the widget and has to travel back into the list's index and the
    // element's own flag.
    dropdown.SetValue(0);  // the player picks
    EXPECT_EQ(Model->Languages.Selected(), 0);
    EXPECT_TRUE(Model->Languages.Value()[0]->IsSelected.Value());
    // Both handlers write to vectors local to this test, while the model lives on in the world, so
    // they are dropped first.
    byIndex.Dispose();
    byElement.Dispose();
}

TEST_F(WidgetBindingsTest, AnOptionWithoutAPictureTakesItsIconFromTheFirstAtlasThatHasIt) {
    auto& dropdown = *Root->Find("Language")->GetComponent<Dropdown>();
    auto languages = Languages({"Русский", "English", "Français"});
    // The icon names go in before Set, since the options are read right after it. The search finds
    // nothing for `ru` under Skins and goes on to `Flags/ru`; the third language has no icon name
    // at all.
    languages[0]->IconName.SetValue("ru");
    languages[1]->IconName.SetValue("en");  // outside the atlases named
    Model->Languages.Set(std::move(languages), 0);
    ASSERT_EQ(dropdown.Options().size(), 3u);
    ASSERT_TRUE(dropdown.Options()[0].Image);
    EXPECT_EQ(dropdown.Options()[0].Image->Name, "Flags/ru");
    EXPECT_FALSE(dropdown.Options()[1].Image);
    EXPECT_FALSE(dropdown.Options()[2].Image);
}

TEST_F(WidgetBindingsTest, TheSwitchFlipsOnTapAndFollowsTheFirstLongEnoughDrag) {
    auto& toggle = *Root->Find("Effects")->GetComponent<ToggleBinding>();
    PointerEventData press;
    press.Position = {100.0f, 50.0f};
    toggle.OnPointerDown(press);
    // Released where it was pressed, so this counts as a tap and not as a drag.
    toggle.OnPointerUp(press);
    EXPECT_TRUE(Model->Effects.Value()) << "a tap flips";

    const std::pair<float, bool> drags[] = {{14.9f, true}, {15.0f, false}};  // by default a drag right switches off
    for (const auto& [distance, expected] : drags) {
        // Each round starts switched on, so that a rightward drag has something to switch off.
        Model->Effects.SetValue(true);
        PointerEventData drag = press;
        toggle.OnPointerDown(drag);
        drag.Position.x += distance;
        toggle.OnDrag(drag);
        // A drag below the threshold must change nothing. The round ends without a release, and
        // the next one begins with a press of its own.
        if (distance < ToggleBinding::kDragThreshold) {
            EXPECT_TRUE(Model->Effects.Value()) << distance;
            continue;
        }
        EXPECT_EQ(Model->Effects.Value(), expected) << distance;
        // Goes from 115 back to 75, which is 25 left of the press and long enough to switch on
        // again if a second drag counted. The release after it must not flip the value as a tap
        // would.
        drag.Position.x -= 40.0f;
        toggle.OnDrag(drag);
        toggle.OnPointerUp(drag);
        EXPECT_EQ(Model->Effects.Value(), expected) << "one drag a press, and no flip after it";
    }
    // The 15.0 round left the value false, so true at the end shows that with Left chosen a
    // rightward drag switches on, the reverse of the default.
    toggle.ActivateSwipeDirection = SwipeDirectionEnum::Left;
    PointerEventData right = press;
    toggle.OnPointerDown(right);
    right.Position.x += 20.0f;
    toggle.OnDrag(right);
    EXPECT_TRUE(Model->Effects.Value());
}

TEST_F(WidgetBindingsTest, FixedValuesAndTheTypedPropertiesStartValues) {
    // Each binding writes to the property its Path names: 2 lands in Tab and the text in Word.
    // Room is never set, so it shows its start value, and the room type is read from a fresh
    // property outside the model.
    Root->Find("Tab")->GetComponent<SetIntBinding>()->SetValue(2);
    Root->Find("Tab")->GetComponent<SetStringBinding>()->SetValue("skins");
    EXPECT_EQ(Model->Tab.Value(), 2);
    EXPECT_EQ(Model->Word.Value(), "skins");
    EXPECT_EQ(Model->Room.Value(), RoomIdProperty::kZero);
    EXPECT_EQ(RoomTypeProperty().Value(), Net::RoomType::FFA);
}

}  // namespace
}  // namespace Mitosa::Testing
