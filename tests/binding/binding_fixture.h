// An engine with the binding components registered, and small components that write down what they are shown.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "binding/base_binding.h"
#include "binding/base_multi_binding.h"
#include "binding/binding_target.h"
#include "binding/binding_types.h"
#include "binding/bitmask_binding.h"
#include "binding/bool_binding.h"
#include "binding/list_property.h"
#include "binding/properties.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/template_loader.h"
#include "engine/scene/world.h"

// In a named namespace: the registry names classes by their source names, which an anonymous namespace garbles.
namespace Mitosa::Testing::BindingTypes {

using namespace Mitosa::Binding;
using namespace Mitosa::Core::Bindings::Components;

struct RowModel : BaseListElementData {
    StringProperty Name;
    REFLECT_TARGET(RowModel, (BaseListElementData), (Name), (), ())
};

/// The screen's view model, on the root of the screen.
struct HudModel : Base::BaseBindingBehaviourTarget {
    IntProperty Score;
    StringProperty Title;
    BoolProperty Ready;
    FloatProperty Fill;
    CommandProperty<> Close;
    ListProperty<RowModel> Rows;
    std::unique_ptr<IntProperty> Swappable = std::make_unique<IntProperty>(1);

    REFLECT_CLASS(HudModel, (Base::BaseBindingBehaviourTarget), (Score, Title, Ready, Fill, Close, Rows, Swappable), (),
                  (_secret))

private:
    BoolProperty _secret{true};
};

/// A nearer target whose `Score` is a text, and which holds `Level` for the multi-binding.
struct PanelModel : Base::BaseBindingBehaviourTarget {
    StringProperty Score{"panel"};
    IntProperty Level{3};
    REFLECT_CLASS(PanelModel, (Base::BaseBindingBehaviourTarget), (Score, Level), (), ())
};

/// Shows any property as its text.
struct TextView : BaseBinding<> {
    std::vector<std::string> Shown;
    REFLECT_CLASS(TextView, (BaseBinding<>), (), (), ())

protected:
    void OnValueUpdated() override { Shown.push_back(Property()->ToString().value_or("<absent>")); }
};

/// Shows only integers; preallocated, so that showing a value allocates nothing.
struct NumberView : BaseBinding<IntProperty> {
    std::vector<int> Shown;
    NumberView() { Shown.reserve(64); }
    NumberView(const NumberView& other) : BaseBinding(other) { Shown.reserve(64); }
    REFLECT_CLASS(NumberView, (BaseBinding<IntProperty>), (), (), ())

protected:
    void OnValueUpdated() override { Shown.push_back(TypedProperty()->Value()); }
};

/// Writes down each decision it is told of.
struct FlagView : BoolBinding {
    std::vector<bool> Shown;
    REFLECT_CLASS(FlagView, (BoolBinding), (), (), ())

protected:
    void OnValueUpdated() override { Shown.push_back(BoolValue()); }
};

/// Writes down "index:text" for each change of one of its properties.
struct PairView : BaseMultiBinding {
    std::vector<std::string> Shown;
    bool Captured = false;
    REFLECT_CLASS(PairView, (BaseMultiBinding), (), (), ())

protected:
    void OnValueChanged(IProperty& property, int index) override {
        Shown.push_back(std::to_string(index) + ":" + property.ToString().value_or("<absent>"));
    }
    void OnValueCaptured() override { Captured = true; }
};

/// What a wired call reaches.
struct Lamp : Component {
    std::string Text;
    int Hits = 0;
    void Light(std::string text) { Text = std::move(text); }
    void Hit() { ++Hits; }
    REFLECT_CLASS(Lamp, (Component), (Text, Hits, Light, Hit), (), ())
};

}  // namespace Mitosa::Testing::BindingTypes

namespace Mitosa::Testing {

class BindingTest : public testing::Test {
protected:
    BindingTest() {
        Binding::RegisterBindingTypes();
        SceneTypes& types = SceneTypes::Current();
        types.RegisterComponent<BindingTypes::HudModel>();
        types.RegisterComponent<BindingTypes::PanelModel>();
        types.RegisterComponent<BindingTypes::TextView>();
        types.RegisterComponent<BindingTypes::NumberView>();
        types.RegisterComponent<BindingTypes::FlagView>();
        types.RegisterComponent<BindingTypes::PairView>();
        types.RegisterComponent<BindingTypes::Lamp>();
    }

    /// Builds the template and puts it in the scene, which wakes its components.
    SceneObject& Place(std::string_view text) {
        TemplateResult result = TemplateLoader::Current().Build(text, "Test.xml");
        EXPECT_TRUE(result.Root) << (result.Error ? result.Error->ToString() : "");
        return World::Current().Add(std::move(result.Root));
    }

    template <class T>
    static T& Get(SceneObject& root, std::string_view path) {
        SceneObject* object = path.empty() ? &root : root.Find(path);
        EXPECT_NE(object, nullptr) << path;
        T* component = object->GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

    void Frame() { _engine.Step(0.02, 1); }

    Engine _engine{EngineOptions{.VirtualClock = true}};
};

}  // namespace Mitosa::Testing
