// A screen model with a property of every kind the widget bindings show, and an atlas and material assets to pick
// from.
#pragma once

#include <fmt/core.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "binding/widgets/animated_bindings.h"
#include "binding/widgets/color_bindings.h"
#include "binding/widgets/command_bindings.h"
#include "binding/widgets/image_bindings.h"
#include "binding/widgets/input_bindings.h"
#include "binding/widgets/state_bindings.h"
#include "binding/widgets/text_bindings.h"
#include "binding/widgets/transform_bindings.h"
#include "binding_fixture.h"
#include "engine/canvas/canvas_types.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/label.h"
#include "engine/canvas/sdf_input_field.h"
#include "engine/canvas/sdf_label.h"
#include "engine/render/atlas.h"
#include "engine/render/material_library.h"
#include "engine/render/render_types.h"
#include "engine/render/render_world.h"
#include "engine/scene/resources.h"

namespace Mitosa::Testing::BindingTypes {

struct WidgetModel : Base::BaseBindingBehaviourTarget {
    StringProperty Name;
    IntProperty Count;
    LongProperty Wide;
    FloatProperty Level;
    BoolProperty Flag;
    BoolProperty Other;
    ColorProperty Tint;
    Vector2Property Place;
    QuaternionProperty Turn;
    RectProperty Bounds;
    SpriteProperty Picture;
    TextureProperty Texture;
    TransformProperty Anchor;
    ColorStrStrProperty Tag;
    // Starts at 1 and takes 2 seconds per unit of alpha, so a change of 0.5 lasts one second.
    AlphaFadeProperty Fade{1.0f, 2.0f};
    // Starts black; a later colour is blended to over 1 second.
    ColorLerpProperty Blend{Color::Black(), 1.0f};
    ScrollRectNormalizedPositionProperty Scroll;
    ScrollRectNormalizedPositionProperty Forced{0, true};
    CommandProperty<> Go;
    CommandIntProperty Pick;
    // Held by pointer, so the command object itself can be exchanged while the model lives.
    std::unique_ptr<CommandProperty<>> Swappable = std::make_unique<CommandProperty<>>();
    int Clicks = 0;

    void ClickFromUI() { ++Clicks; }

    // Templates refer to the model's members by the names listed here, as in Path="Count".
    REFLECT_CLASS(WidgetModel, (Base::BaseBindingBehaviourTarget),
                  (Name, Count, Wide, Level, Flag, Other, Tint, Place, Turn, Bounds, Picture, Texture, Anchor, Tag,
                   Fade, Blend, Scroll, Forced, Go, Pick, Swappable, ClickFromUI),
                  (), ())
};

}  // namespace Mitosa::Testing::BindingTypes

namespace Mitosa::Testing {

inline AtlasPicture Picture(std::string name, int width, int height) {
    AtlasPicture picture;
    picture.Description.Name = std::move(name);
    picture.Description.Size = Vector2(static_cast<float>(width), static_cast<float>(height));
    picture.Pixels = Image::Blank(width, height);
    return picture;
}

class WidgetTest : public BindingTest {
protected:
    // GoogleTest builds a new fixture for each test, so atlas and materials are set up anew every
    // time. The types are registered here because the templates that Screen loads later name them.
    WidgetTest() {
        RegisterCanvasTypes();
        RegisterRenderTypes();
        SceneTypes::Current().RegisterComponent<BindingTypes::WidgetModel>();
        std::string error;
        std::vector<AtlasPicture> pictures;
        // The part before the slash is what a binding names as its atlas: atlas Flags and name ru
        // find Flags/ru.
        for (const char* name : {"Coin", "Gem", "Star", "Flags/ru", "Flags/en"})
            pictures.push_back(Picture(name, 8, 8));
        pictures.push_back(Picture("Wide", 40, 20));
        // The last picture is Wide only until another is added, so its pivot is set at once. It is
        // larger than the others and has its pivot off centre, which makes changes of size and
        // pivot show.
        pictures.back().Description.Pivot = Vector2(0.25f, 0.5f);
        RenderWorld::Current().SetAtlas(*Atlas::Build(std::move(pictures), error));
        WriteMaterials();
    }

    /// "Materials/Glow" and "Materials/Plain" in an assets folder of this test's own.
    static void WriteMaterials() {
        // GoogleTest gives null here unless a test is running, so this is to be called from the
        // fixture or a test body. The suite and test names keep tests that run side by side in
        // separate folders.
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path root = std::filesystem::path(testing::TempDir()) /
                                           fmt::format("widget_materials_{}_{}", test->test_suite_name(), test->name());
        std::filesystem::create_directories(root / "Materials");
        std::ofstream(root / "Materials" / "Glow.xml") << R"(<Material shader="Text">
  <Float name="_OutlineWidth" value="0.1"/>
</Material>)";
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // written out before the root is switched to them.
        std::ofstream(root / "Materials" / "Plain.xml") << "<Material/>";
        Resources::Current().SetRoot(root);
    }

    static MaterialRef MaterialAt(std::string_view path) { return MaterialLibrary::Current().Load(path); }

    /// The template inside a screen whose root holds the model.
    SceneObject& Screen(std::string_view body) {
        // The model has to stand on the root itself, since Model() looks it up there with an empty
        // path. Model(), At and AddWidget all work on the screen stored here, so Screen comes
        // first.
        _screen = &Place("<Object name=\"Screen\"><WidgetModel/>" + std::string(body) + "</Object>");
        return *_screen;
    }

    /// Builds a widget and puts it under the screen, so that it wakes on the model as it stands now.
    SceneObject& AddWidget(std::string_view text) {
        TemplateResult result = TemplateLoader::Current().Build(text, "Widget.xml");
        // A function that returns a value cannot use the ASSERT macros, hence EXPECT with the
        // loader's message.
        EXPECT_TRUE(result.Root) << (result.Error ? result.Error->ToString() : "");
        return World::Current().Add(std::move(result.Root), _screen);
    }

    BindingTypes::WidgetModel& Model() { return Get<BindingTypes::WidgetModel>(*_screen, ""); }

    template <class T>
    T& At(std::string_view path) {
        return Get<T>(*_screen, path);
    }

    /// Frames of 0.02 s for about `seconds`.
    void Step(double seconds) { _engine.Step(0.02, static_cast<int>(std::lround(seconds / 0.02))); }

    static const Sprite* SpriteOf(std::string_view name) { return RenderWorld::Current().GetAtlas().Find(name); }

    SceneObject* _screen = nullptr;
};

}  // namespace Mitosa::Testing
