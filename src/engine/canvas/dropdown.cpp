/*
 * Keeps the caption in step with the options and value, and builds the open list from copies of
 * the template. `Show` makes one row per option, and a row's toggle leads back through `SetValue`
 * and `Hide`. The handle to the list doubles as the expanded state.
 */
#include "engine/canvas/dropdown.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace Mitosa {

// The open list, its rows and the handlers of `Changed` are not copied: a copy starts closed and
// unheard.
Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other),
      CaptionText(other.CaptionText),
      CaptionImage(other.CaptionImage),
      Template(other.Template),
      _options(other._options),
      _value(other._value) {}

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    _options = std::move(options);
    RefreshShownValue();
}

void Dropdown::SetValue(int value) {
    if (value == _value) return;
    SetValueWithoutNotify(value);
    // Raised last, so handlers see the new value and caption.
    Changed.Raise(value);
}

void Dropdown::SetValueWithoutNotify(int value) {
    _value = value;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // With three options, values 0 to 2 are shown; -1 or 3 blanks the caption and hides the
    // picture.
    const bool shown = _value >= 0 && static_cast<std::size_t>(_value) < _options.size();
    if (TextGraphic* caption = CaptionText.Get()) caption->SetText(shown ? _options[std::size_t(_value)].Text : "");
    if (UIImage* image = CaptionImage.Get()) {
        const bool pictured = shown && _options[std::size_t(_value)].Image;
        image->SetSprite(pictured ? _options[std::size_t(_value)].Image : std::nullopt);
        image->SetEnabled(pictured);
    }
}

void Dropdown::Show() {
    const SceneObject* original = Template.Get();
    if (IsExpanded() || !original || _options.empty() || !IsInteractable()) return;
    SceneObject& list = World::Current().Instantiate(*original, &Owner());
    list.SetActive(true);
    // Kept before the row search, so that `Hide` can remove the list even when it has no row.
    _list = &list;
    DropdownItem* prototype = list.GetComponentInChildren<DropdownItem>(true);
    if (!prototype) return;
    // The prototype stays in the list, hidden, as the source of the rows; each copy is therefore
    // switched on below.
    prototype->Owner().SetActive(false);
    SceneObject* rows = prototype->Owner().Parent();
    _items.clear();
    Handle<Dropdown> self(this);
    for (std::size_t i = 0; i < _options.size(); ++i) {
        SceneObject& row = World::Current().Instantiate(prototype->Owner(), rows);
        row.SetActive(true);
        DropdownItem& item = *row.GetComponent<DropdownItem>();
        const DropdownOption& option = _options[i];
        if (TextGraphic* text = item.Text.Get()) text->SetText(option.Text);
        if (UIImage* image = item.Image.Get()) {
            image->SetSprite(option.Image);
            image->Tint = option.Tint;
            image->SetEnabled(option.Image.has_value());
        }
        if (Toggle* check = item.Check.Get()) {
            // Set without notifying, as marking the current row is not a pick.
            check->SetIsOnWithoutNotify(static_cast<int>(i) == _value);
            const int index = static_cast<int>(i);
            // The new state is ignored: clicking the current row switches its toggle off,
            // `SetValue` then changes nothing, and the list still closes.
            check->Changed.Subscribe([self, index](bool) {
                if (!self) return;
                self->SetValue(index);
                self->Hide();
            });
        }
        _items.emplace_back(&item);
    }
}

void Dropdown::Hide() {
    if (SceneObject* list = _list.Get()) Destroy(*list);
    // Cleared at once, so `IsExpanded` is false whenever the destruction takes effect.
    _list = nullptr;
    _items.clear();
}

std::vector<DropdownItem*> Dropdown::Items() const {
    std::vector<DropdownItem*> items;
    for (const Handle<DropdownItem>& item : _items) {
        if (item) items.push_back(item.Get());
    }
    return items;
}

void Dropdown::OnPointerClick(PointerEventData& data) {
    if (data.Button != PointerButton::Left || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

}  // namespace Mitosa
