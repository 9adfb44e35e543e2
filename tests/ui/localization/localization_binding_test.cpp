/*
 * Builds one menu of small labels from a template and checks the text they show as the language,
 * the model and the frames move on. The model at the menu's root supplies the properties that the
 * bindings name, either as a path or as a format argument. A test places the menu, changes a
 * property or the locale, runs a frame and reads the label back. Localized labels catch up during
 * the frame, while time labels follow their property at once, so the place of the frame call
 * between change and check is part of what is tested.
 */
#include "ui/localization/localization_binding.h"

#include <gtest/gtest.h>

#include "binding/binding_target.h"
#include "binding/properties.h"
#include "engine/canvas/label.h"
#include "engine/canvas/sdf_label.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/template_loader.h"
#include "engine/scene/world.h"
#include "localization_fixture.h"
#include "ui/localization/localization_extensions.h"
#include "ui/localization/localization_key.h"

// In a named namespace: the registry names classes by their source names.
namespace Mitosa::Testing::LocalizationTypes {

// The starting values are the ones the tests expect to see: 7 gives "Level 7", 125 gives "02:05"
// and 59.9 gives "00:59". `Title` starts without a reference, so the label bound to it is empty at
// first.
struct MenuModel : Binding::Base::BaseBindingBehaviourTarget {
    Binding::IntProperty Level{7};
    Binding::IntProperty Seconds{125};
    Binding::FloatProperty Remaining{59.9f};
    Binding::StringProperty Name{"Ann"};
    Core::Localization::Bindings::LocalizedStringProperty Title;
    REFLECT_CLASS(MenuModel, (Binding::Base::BaseBindingBehaviourTarget), (Level, Seconds, Remaining, Name, Title), (),
                  ())
};

}  // namespace Mitosa::Testing::LocalizationTypes

namespace Mitosa::Testing {
namespace {

using Core::Localization::LocalizationExtensions;
using Core::Localization::LocalizationKey;
using Core::Localization::Bindings::LocalizationBinding;
using Core::Localization::Bindings::TimeBinding;
using LocalizationTypes::MenuModel;

// One named child per case, because `Shown` finds a label by its path under the menu. A binding
// takes its text either from a fixed `Key` or from the model property named in `Path`.
constexpr std::string_view kMenu = R"(
<Object name="Menu">
  <MenuModel/>
  <Object name="Title"><Label/><LocalizationBinding Key="UI//Settings/title"/></Object>
  <Object name="Level"><Label/><LocalizationBinding Key="UI//Settings/text_account_current_level"
      _formatArguments="Level"/></Object>
  <Object name="Loud"><Label/><LocalizationBinding Key="UI//Settings/title" _forceUpperCase="true"/></Object>
  <Object name="Head"><Label/><LocalizationBinding Key="UI//Settings/title" _characterLimit="5"/></Object>
  <Object name="Tail"><Label/><LocalizationBinding Key="UI//Settings/title" _characterLimit="5"
      _characterLimitBegining="true"/></Object>
  <Object name="Dynamic"><Label/><LocalizationBinding Path="Title"/></Object>
  <Object name="Missing"><Label/><LocalizationBinding Key="UI//Nowhere"/></Object>
  <Object name="Unknown"><Label/><LocalizationBinding Key="UI//Clan/locked" _formatArguments="Nobody"/></Object>
  <Object name="Empty"><Label/><LocalizationBinding/></Object>
  <Object name="Clock"><Label/><TimeBinding Path="Seconds"/></Object>
  <Object name="Sharp"><SdfLabel/><LocalizationBinding Key="UI//Settings/title"/></Object>
  <Object name="Float"><Label/><TimeBinding Path="Remaining"/></Object>
  <Object name="Text"><Label/><TimeBinding Path="Name"/></Object>
  <Object name="Old"><Label/><Legacy_KeyLocalization _localizationKey="Settings/title"/></Object>
</Object>)";

class LocalizationBindingTest : public LocalizationTest {
protected:
    // The template names `MenuModel` as an element, so the type has to be registered before
    // `Place` builds it. The base constructor has registered the engine's own types by then.
    LocalizationBindingTest() { SceneTypes::Current().RegisterComponent<MenuModel>(); }

    SceneObject& Place() {
        TemplateResult result = TemplateLoader::Current().Build(kMenu, "Menu.xml");
        // gtest's `ASSERT_TRUE` cannot be used in a function that returns a value, so a failed
        // build is recorded with its error text by `EXPECT_TRUE`.
        EXPECT_TRUE(result.Root) << (result.Error ? result.Error->ToString() : "");
        return World::Current().Add(std::move(result.Root));
    }

    static std::string Shown(SceneObject& root, std::string_view path) {
        // Both the path and a `Label` on that object must exist. `Sharp` carries an `SdfLabel`
        // instead, which is why its test reads the component directly.
        return root.Find(path)->GetComponent<Label>()->Text();
    }

    void Frame() { _engine.Step(0.02, 1); }
};

TEST_F(LocalizationBindingTest, LabelsFollowTheLanguageArgumentsAndTheirProperty) {
    SetLocale("en");
    SceneObject& menu = Place();
    Frame();
    EXPECT_EQ(Shown(menu, "Title"), "Settings");
    EXPECT_EQ(Shown(menu, "Level"), "Level 7");
    EXPECT_EQ(Shown(menu, "Loud"), "SETTINGS");
    // Both limits cut "Settings" to five characters: the default keeps the start, "Setti", and
    // `_characterLimitBegining` drops the start and keeps "tings".
    EXPECT_EQ(Shown(menu, "Head"), "Setti");
    EXPECT_EQ(Shown(menu, "Tail"), "tings");
    EXPECT_EQ(Shown(menu, "Dynamic"), "") << "no reference yet";
    EXPECT_EQ(Shown(menu, "Missing"), "[!!!] UI/Nowhere");
    // The placeholder is replaced by nothing, so the space in front of it stays at the end of the
    // text.
    EXPECT_EQ(Shown(menu, "Unknown"), "Clans open at level ") << "an unknown argument is empty";
    EXPECT_EQ(Shown(menu, "Empty"), "");
    EXPECT_EQ(menu.Find("Sharp")->GetComponent<SdfLabel>()->Text(), "Settings") << "the distance-field kind too";

    auto& model = *menu.GetComponent<MenuModel>();
    model.Level.SetValue(8);
    model.Title.SetValue(LocalizationExtensions::ToLocalizedString(LocalizationKey("UI", "Shop/title")));
    EXPECT_EQ(Shown(menu, "Level"), "Level 7") << "resolved after the frame's updates";
    Frame();
    EXPECT_EQ(Shown(menu, "Level"), "Level 8");
    EXPECT_EQ(Shown(menu, "Dynamic"), "Shop");

    SetLocale("ru");
    Frame();
    EXPECT_EQ(Shown(menu, "Title"), "Настройки");
    EXPECT_EQ(Shown(menu, "Loud"), "НАСТРОЙКИ") << "Cyrillic is upper-cased too";
    // Each of these letters takes two bytes in UTF-8, so a limit of five bytes would end in the
    // middle of the third letter.
    EXPECT_EQ(Shown(menu, "Head"), "Настр") << "the limit counts characters, not bytes";
    EXPECT_EQ(Shown(menu, "Level"), "Уровень 8");
    EXPECT_EQ(Shown(menu, "Dynamic"), "Магазин");
}

TEST_F(LocalizationBindingTest, ALabelMadeBeforeTheTablesAreReadShowsItsTextOnceTheyAre) {
    // The menu is placed and resolved before any table is loaded, so the label first shows its
    // marked key.
    SceneObject& menu = Place();
    Frame();
    EXPECT_EQ(Shown(menu, "Title"), "[!!!] UI/Settings/title");
    // English is selected from the start, so choosing it changes no language: the label must still catch up.
    SetLocale("en");
    Frame();
    EXPECT_EQ(Shown(menu, "Title"), "Settings");
}

TEST_F(LocalizationBindingTest, TwoLanguageChangesInAFrameResolveOnce) {
    SetLocale("en");
    SceneObject& menu = Place();
    Frame();
    auto& title = *menu.Find("Title")->GetComponent<LocalizationBinding>();
    SetLocale("fr");
    SetLocale("pt");
    // The changes only mark the binding dirty. The frame resolves it against the language then in
    // force, so the French text is not expected at any point.
    EXPECT_TRUE(title.IsDirty());
    Frame();
    EXPECT_FALSE(title.IsDirty());
    EXPECT_EQ(Shown(menu, "Title"), "Configurações");
}

// No locale is set here: these texts come out without any string table being loaded.
TEST_F(LocalizationBindingTest, TimeLabelsShowMinutesAndSeconds) {
    SceneObject& menu = Place();
    Frame();
    EXPECT_EQ(Shown(menu, "Clock"), "02:05");
    EXPECT_EQ(Shown(menu, "Float"), "00:59");
    EXPECT_EQ(Shown(menu, "Text"), "00:00") << "a text property has no seconds";
    menu.GetComponent<MenuModel>()->Seconds.SetValue(5999);
    // There is no frame between the change and this check, unlike for the localized labels. 5999
    // seconds are 99 minutes and 59 seconds.
    EXPECT_EQ(Shown(menu, "Clock"), "99:59");
}

TEST_F(LocalizationBindingTest, ALabelDestroyedBeforeTheLanguageChangesHearsNothing) {
    SetLocale("en");
    SceneObject& menu = Place();
    Frame();
    // `Level` listens both to the language and to the model's property, so both are changed after
    // it is gone. `Title` still has to be translated, which shows that the remaining listeners are
    // served.
    World::Current().Destroy(*menu.Find("Level"));
    Frame();
    SetLocale("ru");
    menu.GetComponent<MenuModel>()->Level.SetValue(9);
    Frame();
    EXPECT_EQ(Shown(menu, "Title"), "Настройки");
}

}  // namespace
}  // namespace Mitosa::Testing
