// A widget that shows one option of a list and opens the list to pick another.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/canvas/button.h"
#include "engine/canvas/label.h"
#include "engine/canvas/ui_image.h"

namespace Mitosa {

struct DropdownOption {
    std::string Text;
    std::optional<Sprite> Image;
    Color Tint = Color::White();
};

/// The parts of one row of an open dropdown list, set on the row template.
class DropdownItem : public Component {
public:
    Handle<TextGraphic> Text;
    Handle<UIImage> Image;
    Handle<Toggle> Check;

    REFLECT_CLASS(DropdownItem, (Component), (Text, Image, Check), (), ())
};

/// Shows the option at `Value` on its caption; a click opens a copy of `Template` below it with one row per
/// option, copied from the `DropdownItem` inside the template, and picking a row sets the value and closes the
/// list. The value is held as given, without being held to the options: -1 (or any index without an option)
/// shows an empty caption and stays -1, so a model that selects nothing is not turned into its first entry.
/// `Changed` is raised only on a real change.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    Handle<TextGraphic> CaptionText;
    Handle<UIImage> CaptionImage;
    /// Inactive in the template; copied each time the list opens.
    Handle<SceneObject> Template;
    Event<int> Changed;

    Dropdown() = default;
    Dropdown(const Dropdown& other);

    const std::vector<DropdownOption>& Options() const { return _options; }
    void SetOptions(std::vector<DropdownOption> options);
    void ClearOptions() { SetOptions({}); }

    int Value() const { return _value; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    /// Drops every handler of `Changed`.
    void RemoveAllListeners() { Changed.Clear(); }

    bool IsExpanded() const { return bool(_list); }
    void Show();
    void Hide();
    /// The rows of the open list, in option order.
    std::vector<DropdownItem*> Items() const;

    void OnPointerClick(PointerEventData& data) override;

    REFLECT_CLASS(Dropdown, (Selectable), (CaptionText, CaptionImage, Template), (), (_value))

protected:
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;

private:
    void RefreshShownValue();

    std::vector<DropdownOption> _options;
    int _value = 0;
    Handle<SceneObject> _list;
    std::vector<Handle<DropdownItem>> _items;
};

}  // namespace Mitosa
