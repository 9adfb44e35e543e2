// Lists on a screen: a model with a list of rows of varying height, and templates for each kind of list view.
#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "binding/lists/infinity_grid_list_binding.h"
#include "binding/lists/infinity_list_binding.h"
#include "binding/lists/list_binding.h"
#include "binding_fixture.h"
#include "engine/canvas/canvas_types.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/animator/animator.h"

namespace Mitosa::Testing::BindingTypes {

/// A row whose height the model decides.
struct SizedRow : BaseListElementData {
    StringProperty Name;
    IntProperty Height{40};
    REFLECT_TARGET(SizedRow, (BaseListElementData), (Name, Height), (), ())
};

struct ListsModel : Base::BaseBindingBehaviourTarget {
    ListProperty<SizedRow> Rows;
    REFLECT_CLASS(ListsModel, (Base::BaseBindingBehaviourTarget), (Rows), (), ())
};

/// Gives its row the height it is shown, or the width along `Axis` 0.
struct RowHeight : BaseBinding<IntProperty> {
    int Axis = 1;
    RowHeight() = default;
    RowHeight(const RowHeight& other) : BaseBinding(other), Axis(other.Axis) {}
    REFLECT_CLASS(RowHeight, (BaseBinding<IntProperty>), (Axis), (), ())

protected:
    void OnValueUpdated() override {
        if (RectTransform* rect = RectTransform::Of(Owner())) {
            rect->SetSizeWithCurrentAnchors(Axis, static_cast<float>(TypedProperty()->Value()));
        }
    }
};

}  // namespace Mitosa::Testing::BindingTypes

namespace Mitosa::Testing {

/// A row of the given height that shows its name; `element` names the row's element class.
inline std::string RowTemplate(std::string_view element, std::string_view extra = "") {
    return fmt::format(R"(<Object name="Row" active="false">
          <RectTransform _anchorMin="0 1" _anchorMax="1 1" _pivot="0.5 1" _sizeDelta="0 40"/>
          <{} SizeAffectors="."/>
          <RowHeight Path="Height"/>
          {}
          <Object name="Label"><RectTransform/><TextView Path="Name"/></Object>
        </Object>)",
                       element, extra);
}

/// A 300 by 200 virtualised list of the model's rows, as an object named `name`.
inline std::string InfiniteListObject(std::string_view name = "List", std::string_view settings = "",
                                      std::string_view contentPivot = "0 1") {
    return fmt::format(R"(<Object name="{}">
    <RectTransform _sizeDelta="300 200"/>
    <InfinityListBinding Path="Rows" Content="@Viewport/Content" Viewport="@Viewport"
                         ElementTemplate="@Viewport/Content/Row" {}/>
    <Object name="Viewport">
      <RectTransform _anchorMin="0 0" _anchorMax="1 1" _sizeDelta="0 0"/>
      <Object name="Content">
        <RectTransform _anchorMin="0 1" _anchorMax="1 1" _pivot="{}" _sizeDelta="0 0"/>
        {}
      </Object>
    </Object>
  </Object>)",
                       name, settings, contentPivot, RowTemplate("CommonListElement"));
}

/// A 300 by 200 scroll view that shows every row at once, in a column, as an object named `name`.
inline std::string PlainListObject(std::string_view name = "List", std::string_view element = "CommonListElement",
                                   std::string_view settings = "", std::string_view rowExtra = "") {
    return fmt::format(R"(<Object name="{}">
    <RectTransform _sizeDelta="300 200"/>
    <ScrollRect Content="@Viewport/Content" Viewport="@Viewport" Horizontal="false"/>
    <ListBinding Path="Rows" ElementTemplate="@Viewport/Content/Row" {}/>
    <Object name="Viewport">
      <RectTransform _anchorMin="0 0" _anchorMax="1 1" _sizeDelta="0 0"/>
      <Object name="Content">
        <RectTransform _anchorMin="0 1" _anchorMax="1 1" _pivot="0.5 1" _sizeDelta="0 0"/>
        <VerticalLayoutGroup ChildControlHeight="false" ChildForceExpandHeight="false"/>
        <ContentSizeFitter VerticalFit="PreferredSize"/>
        {}
      </Object>
    </Object>
  </Object>)",
                       name, settings, RowTemplate(element, rowExtra));
}

/// The screen: a model on the root, and the given objects under it.
inline std::string ListScreen(std::string_view objects) {
    return fmt::format(R"(<Object name="Root">
  <RectTransform _sizeDelta="1280 720"/>
  <ListsModel/>
  {}
</Object>)",
                       objects);
}

/// The animated row's extra components.
inline constexpr std::string_view kAnimatedRow = R"(<CanvasGroup/><Animator Controller="Animators/Row"/>)";

class ListTest : public BindingTest {
protected:
    ListTest() {
        RegisterCanvasTypes();
        SceneTypes& types = SceneTypes::Current();
        types.RegisterComponent<Animator>();
        types.RegisterComponent<BindingTypes::ListsModel>();
        types.RegisterComponent<BindingTypes::RowHeight>();
    }

    using Row = std::shared_ptr<BindingTypes::SizedRow>;

    static Row MakeRow(std::string name, int height = 40) {
        auto row = std::make_shared<BindingTypes::SizedRow>();
        row->Name.SetValue(std::move(name));
        row->Height.SetValue(height);
        return row;
    }

    /// The names of the items the rows show, in the order given.
    template <class Rows>
    static std::vector<std::string> Names(const Rows& rows) {
        std::vector<std::string> names;
        for (const auto* row : rows) {
            const auto* item = row ? dynamic_cast<const BindingTypes::SizedRow*>(row->Data().get()) : nullptr;
            names.push_back(item ? item->Name.Value().value_or("?") : "<none>");
        }
        return names;
    }

    static std::vector<std::string> ModelNames(const Binding::ListProperty<BindingTypes::SizedRow>& list) {
        std::vector<std::string> names;
        for (const auto& item : list.Elements()) {
            names.push_back(static_cast<const BindingTypes::SizedRow&>(*item).Name.Value().value_or("?"));
        }
        return names;
    }
};

}  // namespace Mitosa::Testing
