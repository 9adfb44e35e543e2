/*
 * Writes XML templates and settings into a temporary folder and checks what the loader builds from
 * them. The types in TemplateTypes declare their fields by reflection, and the fixture registers
 * them so that elements and attributes can be matched by name. Load and Build return a result that
 * holds either a tree outside any scene or an error; the tree wakes only once it is added to the
 * world or copied into it. Instantiate does both loading and placing. Settings assets are read
 * from the same folder, but through SettingsAssets, which owns what it hands out as plain
 * pointers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "engine/base/color.h"
#include "engine/base/reflection.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/settings_assets.h"
#include "engine/scene/template_loader.h"
#include "scene_fixture.h"
#include "support/files.h"
#include "support/log_watch.h"

// In a named namespace: the registry names classes by their source names, which an anonymous namespace garbles.
namespace Mitosa::Testing::TemplateTypes {

// Attributes give these values by name: "Center" is accepted, while "Up", which is not listed, is
// a bad value.
enum class Align : std::uint8_t { Left, Center, Right };
REFLECT_ENUM(Align, Left, Center, Right)

struct Label : Component {
    std::string Text;
    int Size = 10;
    Align Alignment = Align::Left;
    // Left out of the reflected fields below, as it is a result for the tests and not something a
    // template sets.
    bool WasAwakeWithText = false;
    REFLECT_CLASS(Label, (Component), (Text, Size, Alignment), (), ())

protected:
    // Would store false if the component woke before its attributes were applied.
    void Awake() override { WasAwakeWithText = !Text.empty(); }
};

struct Mover : Component {
    // These defaults stay wherever a template leaves the attribute out.
    float Speed = 0;
    Vector3 Target{0.0f};
    Color Tint;
    REFLECT_CLASS(Mover, (Component), (Speed, Target, Tint), (), ())
};

struct View : Component {
    // Handles are written in a template as "@" and a path; the type of the handle decides whether
    // the object found or a component on it is meant.
    Handle<SceneObject> Body;
    Handle<Label> Caption;
    Handle<SceneObject> Self;
    REFLECT_CLASS(View, (Component), (Body, Caption, Self), (), ())
};

struct GameSettings : SettingsAsset {
    int Lives = 3;
    // A file that gives only Lives leaves this value in place.
    std::string Title = "default";
    REFLECT_CLASS(GameSettings, (SettingsAsset), (Lives, Title), (), ())
};

struct OtherSettings : SettingsAsset {
    float Volume = 1;
    REFLECT_CLASS(OtherSettings, (SettingsAsset), (Volume), (), ())
};

}  // namespace Mitosa::Testing::TemplateTypes

namespace Mitosa::Testing {
namespace {

using namespace TemplateTypes;

class Templates : public testing::Test {
protected:
    // Runs after the members below are made, so the engine already exists. A component that is not
    // registered is reported as unknown when a template names it.
    Templates() {
        SceneTypes::Current().RegisterComponent<Label>();
        SceneTypes::Current().RegisterComponent<Mover>();
        SceneTypes::Current().RegisterComponent<View>();
        SceneTypes::Current().RegisterSettings<GameSettings>();
        SceneTypes::Current().RegisterSettings<OtherSettings>();
    }

    void Write(const std::map<std::string, std::string>& files) {
        // Keys are paths as the loader takes them, without the extension.
        for (const auto& [path, text] : files) _assets.Write(path + ".xml", text);
    }

    // The order of these members matters: the engine takes the folder's path, and the loader is
    // looked up once the engine is there. They end in reverse, so the folder outlasts the engine.
    TempFolder _assets;
    Engine _engine{EngineOptions{.VirtualClock = true, .AssetsRoot = _assets.Path()}};
    TemplateLoader& _loader = TemplateLoader::Current();
};

TEST_F(Templates, BuildsObjectsWithComponentsIncludesAndOverrides) {
    // Button is included by Menu, which changes it in three ways. A bare attribute such as Text
    // goes to the component that has that field, Label.Alignment names the component too, and
    // <Override> reaches a descendant by its path.
    Write({{"Widgets/Button", R"(<Object name="Button" layer="UI">
  <Label Text="OK" Size="12"/>
  <Object name="Icon"><Mover Speed="1"/></Object>
</Object>)"},
           {"Screens/Menu", R"(<Object name="Menu" position="1 2 3">
  <Object name="Play" template="Widgets/Button" Text="Play" Label.Alignment="Center" active="false">
    <Override path="Icon" Target="4 5 6" Tint="#FF0000">
      <Object name="Dot"><Label Text="1"/></Object>
      <View/>
    </Override>
    <Object name="Badge"/>
  </Object>
</Object>)"}});

    TemplateResult result = _loader.Load("Screens/Menu");
    // Streams the error only on failure, when there is one to read.
    ASSERT_TRUE(result.Root) << result.Error->ToString();
    EXPECT_EQ(result.Status, ResourceStatus::Loaded);
    SceneObject& menu = *result.Root;
    EXPECT_EQ(menu.LocalPosition(), Vector3(1, 2, 3));
    SceneObject* play = menu.Find("Play");
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->ActiveSelf());
    // Comes from the included Button, as Menu sets no layer.
    EXPECT_EQ(play->Layer(), Layers::kUserInterface);
    const Label& label = *play->GetComponent<Label>();
    EXPECT_EQ(label.Text, "Play");
    // Only Text and Alignment were overridden, so Size keeps the 12 from Button and not the
    // default 10.
    EXPECT_EQ(label.Size, 12);
    EXPECT_EQ(label.Alignment, Align::Center);
    const Mover& mover = *menu.Find("Play/Icon")->GetComponent<Mover>();
    // Given by the include; the override of Target and Tint on the same component leaves it alone.
    EXPECT_EQ(mover.Speed, 1.0f);
    EXPECT_EQ(mover.Target, Vector3(4, 5, 6));
    EXPECT_EQ(mover.Tint, Color(1, 0, 0, 1));
    // Children from the include come first, so Icon is child 0 and the added Badge is child 1.
    EXPECT_EQ(play->Child(1)->Name(), "Badge");
    ASSERT_NE(menu.Find("Play/Icon/Dot"), nullptr) << "an override adds children to the included descendant";
    EXPECT_EQ(menu.Find("Play/Icon/Dot")->GetComponent<Label>()->Text, "1");
    EXPECT_NE(menu.Find("Play/Icon")->GetComponent<View>(), nullptr) << "and components";

    // Nothing wakes before the tree is placed; then it wakes with its fields set.
    EXPECT_FALSE(label.IsActiveAndEnabled());
    // The template made this object inactive. It has to be switched on before Add, or its label
    // would not wake and the last check would fail.
    play->SetActive(true);
    World::Current().Add(std::move(result.Root));
    EXPECT_TRUE(label.WasAwakeWithText);
}

TEST_F(Templates, ABrokenTemplateIsAnErrorWithFileAndLine) {
    // Files maps template paths to their text, and Expected is a part of the error message, not
    // the whole.
    struct Case {
        std::string Name;
        std::map<std::string, std::string> Files;
        std::string Expected;
    };
    // The line in a message is that of the faulty element or attribute. In "bad object value" the
    // attribute stands on the second line of its tag and gives T.xml:2. Errors inside an include
    // name the included file, so the circular case points into A.xml, where the chain closes.
    const std::vector<Case> cases = {
        {"bad XML", {{"T", "<Object>\n  <Label Text=\"x\">\n</Object>"}}, "T.xml:3: bad XML"},
        {"not an object", {{"T", "<Thing/>"}}, "T.xml:1: a template holds one <Object>, not <Thing>"},
        {"unknown component", {{"T", "<Object>\n\n  <Blinker/>\n</Object>"}}, "T.xml:3: unknown component Blinker"},
        {"unknown field",
         {{"T", "<Object>\n  <Label Colour=\"red\"/>\n</Object>"}},
         "T.xml:2: Label has no field Colour"},
        {"bad number",
         {{"T", "<Object>\n  <Label Size=\"big\"/>\n</Object>"}},
         "T.xml:2: bad value \"big\" for Label.Size"},
        {"bad enum",
         {{"T", "<Object><Label Alignment=\"Up\"/></Object>"}},
         "T.xml:1: bad value \"Up\" for Label.Alignment"},
        {"bad vector", {{"T", "<Object><Mover Target=\"1 2\"/></Object>"}}, "bad value \"1 2\" for Mover.Target"},
        {"bad object value", {{"T", "<Object\n active=\"maybe\"/>"}}, "T.xml:2: bad value \"maybe\" for active"},
        {"unknown layer", {{"T", "<Object layer=\"Nowhere\"/>"}}, "bad value \"Nowhere\" for layer"},
        {"unknown attribute", {{"T", "<Object Speed=\"1\"/>"}}, "T.xml:1: unknown attribute Speed of <Object>"},
        {"missing include",
         {{"T", "<Object>\n  <Object template=\"Gone\"/>\n</Object>"}},
         "T.xml:2: template not found: Gone"},
        {"include that leaves the folder", {{"T", "<Object template=\"../T\"/>"}}, "T.xml:1: template not found: ../T"},
        {"circular include",
         {{"T", "<Object>\n  <Object template=\"A\"/>\n</Object>"},
          {"A", "<Object>\n\n  <Object template=\"T\"/>\n</Object>"}},
         "A.xml:3: circular include: T -> A -> T"},
        {"broken include",
         {{"T", "<Object template=\"A\"/>"}, {"A", "<Object>\n  <Label Size=\"x\"/></Object>"}},
         "A.xml:2: bad value"},
        {"override with no taker",
         {{"T", "<Object template=\"A\" Volume=\"2\"/>"}, {"A", "<Object><Label/></Object>"}},
         "T.xml:1: Object has no component with Volume"},
        {"reference to nothing",
         {{"T", "<Object>\n  <View\n    Body=\"@Gone\"/>\n</Object>"}},
         "T.xml:3: View.Body finds nothing at \"Gone\""},
        {"reference of the wrong kind",
         {{"T", "<Object><View Caption=\"@.\"/></Object>"}},
         "View.Caption finds nothing at \".\""},
        {"reference into a plain field",
         {{"T", "<Object><Label Text=\"@x\"/></Object>"}},
         "Label.Text does not refer to objects"},
        {"override of a missing child",
         {{"T", "<Object template=\"A\"><Override path=\"Nope\" Text=\"x\"/></Object>"}, {"A", "<Object/>"}},
         "<Override> names no descendant: \"Nope\""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Clears what the case before wrote, so that an A.xml left over cannot satisfy an include
        // in the next one.
        std::filesystem::remove_all(_assets.Path());
        Write(test.Files);
        // Each case loads the same path with different text, so the loader has to read the file
        // again rather than keep an earlier answer.
        const TemplateResult result = _loader.Load("T");
        EXPECT_EQ(result.Root, nullptr);
        ASSERT_TRUE(result.Error);
        EXPECT_THAT(result.Error->ToString(), testing::HasSubstr(test.Expected));
        // The status only says that the template itself was found. Whether a tree came out of it
        // is told by Root and Error, even when an include is missing.
        EXPECT_EQ(result.Status, ResourceStatus::Loaded);
    }
}

TEST_F(Templates, ReferencesPointIntoTheTreeAndFollowItsCopies) {
    // Paths start at the object that holds the component: "Body/Name" goes down two levels and "."
    // is the object itself. Body is written before the object it refers to, so references cannot
    // be resolved while the elements are still being read in order.
    Write({{"Cell", R"(<Object name="Cell">
  <View Body="@Body" Caption="@Body/Name" Self="@."/>
  <Object name="Body"><Object name="Name"><Label Text="cell"/></Object></Object>
</Object>)"}});
    TemplateResult result = _loader.Load("Cell");
    ASSERT_TRUE(result.Root) << result.Error->ToString();
    const View& view = *result.Root->GetComponent<View>();
    EXPECT_EQ(view.Body.Get(), result.Root->Find("Body"));
    // The path leads to an object, but Caption is a handle to Label, so it holds the label found
    // on that object.
    EXPECT_EQ(view.Caption->Text, "cell");
    EXPECT_EQ(view.Self.Get(), result.Root.get());

    SceneObject& copy = World::Current().Instantiate(*result.Root);
    // Handles set by a template are redirected in a copy like those set in code.
    EXPECT_EQ(copy.GetComponent<View>()->Caption.Get(), copy.Find("Body/Name")->GetComponent<Label>());
}

TEST_F(Templates, NestingTooDeepIsAnError) {
    std::string text;
    for (int i = 0; i < TemplateLoader::kMaxDepth + 1; ++i) text += "<Object>";
    for (int i = 0; i < TemplateLoader::kMaxDepth + 1; ++i) text += "</Object>";
    // Builds from text directly; the second argument is the name that error messages use.
    const TemplateResult result = _loader.Build(text, "Deep.xml");
    ASSERT_TRUE(result.Error);
    EXPECT_THAT(result.Error->ToString(), testing::HasSubstr("Deep.xml:1: objects are nested too deep"));
}

TEST_F(Templates, LoadingByPathTellsNotFoundApartAndCanRunAsynchronously) {
    Write({{"Rows/Row", "<Object name=\"Row\"><Label Text=\"row\"/></Object>"}});
    EXPECT_EQ(_loader.Load("Rows/Missing").Status, ResourceStatus::NotFound);

    Task<TemplateResult> missing = _loader.LoadAsync("Rows/Missing");
    Task<TemplateResult> found = _loader.LoadAsync("Rows/Row");
    // Measured on the real clock, because the engine's own time moves only when stepped. The limit
    // turns a load that never finishes into a failed test instead of an endless loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(missing.IsCompleted() && found.IsCompleted()) && std::chrono::steady_clock::now() < deadline) {
        // The tasks are given frames to finish in; stopping the steps could leave them waiting.
        _engine.Step(0.02);
    }
    // Must hold before Result() is read below.
    ASSERT_TRUE(found.IsCompleted());
    EXPECT_EQ(missing.Result().Status, ResourceStatus::NotFound);
    EXPECT_EQ(missing.Result().Root, nullptr);
    ASSERT_TRUE(found.Result().Root);
    EXPECT_EQ(found.Result().Root->GetComponent<Label>()->Text, "row");

    ExpectLog("Could not build the template Rows/Missing");
    // Unlike Load, this reports the failure in the log and returns null.
    EXPECT_EQ(_loader.Instantiate("Rows/Missing"), nullptr);
    SceneObject* row = _loader.Instantiate("Rows/Row");
    ASSERT_NE(row, nullptr);
    // Instantiate has already placed the object in the world, with no separate Add.
    EXPECT_TRUE(row->ActiveInHierarchy());
}

TEST_F(Templates, SettingsAssetsAreMadeLoadedOnceAndListedByFolder) {
    // The root element decides the class, not the file's name: Quiet holds GameSettings just as
    // the first one does.
    Write({{"Settings/GameSettings", "<GameSettings Lives=\"5\" Title=\"Cells\"/>"},
           {"Settings/Audio/Loud", "<OtherSettings Volume=\"2\"/>"},
           {"Settings/Audio/Quiet", "<GameSettings Lives=\"1\"/>"},
           {"Settings/Broken", "<GameSettings\n Lives=\"many\"/>"}});
    SettingsAssets& assets = SettingsAssets::Current();

    GameSettings* loaded = assets.Load<GameSettings>("Settings/GameSettings");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Lives, 5);
    EXPECT_EQ(loaded->Title, "Cells");
    EXPECT_EQ(loaded->AssetName(), "GameSettings");
    // A second load returns the same object, so a change made through one pointer is seen through
    // the other.
    EXPECT_EQ(assets.Load<GameSettings>("Settings/GameSettings"), loaded);
    // An asset of another class gives null rather than a wrongly typed pointer.
    EXPECT_EQ(assets.Load<OtherSettings>("Settings/GameSettings"), nullptr);
    EXPECT_EQ(assets.Load("Settings/Nothing"), nullptr);

    // The folder holds one asset of each class, and only the one of the requested class is listed.
    const std::vector<GameSettings*> games = assets.LoadAll<GameSettings>("Settings/Audio");
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0]->Lives, 1);

    // The faulty attribute is on the second line of its tag, which is the line reported.
    ExpectLog("Broken.xml:2: bad value \"many\" for GameSettings.Lives");
    EXPECT_EQ(assets.Load("Settings/Broken"), nullptr);

    GameSettings& made = assets.Create<GameSettings>();
    // Made without a file, so it has the default from the class.
    EXPECT_EQ(made.Lives, 3);
}

}  // namespace
}  // namespace Mitosa::Testing
