/*
 * Connects a row's bindings to the item it currently shows. Name lookups pass through the element
 * to its current item, so a swap of the item has to be followed by a forced update of the
 * bindings, which Init does last. The row also orders itself against others by its item's sort
 * value and finds the bindings that affect its size.
 */
#include "binding/lists/list_element.h"

#include <utility>

#include "binding/binding_target_flatmap.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Binding::Elements {

void BaseListElement::Init(Item data) {
    OnDataChange(data);
    // The previous item stays alive until the bindings below have resolved against the new one.
    const Item previous = std::exchange(_data, std::move(data));
    // The item is linked to this object before OnInit runs, so a derived row's hook already finds
    // Data and the link in place.
    if (_data) _data->SetLinkedSceneObject(Handle<SceneObject>(&Owner()));
    OnInit();
    ForceUpdateProperties();
}

int BaseListElement::CompareTo(const BaseListElement& other) const {
    const int mine = _data ? _data->Sort() : 0;
    const int theirs = other._data ? other._data->Sort() : 0;
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

void BaseListElement::ButtonClickHandler() {
    // The local copy keeps the item alive through its own click, even if a handler gives the row
    // another item.
    if (const Item item = _data) item->ClickFromUI();
}

std::vector<Core::Bindings::Components::BaseBindingCore*> BaseListElement::SizeAffectorBindings() const {
    std::vector<Core::Bindings::Components::BaseBindingCore*> found;
    std::string_view rest = SizeAffectors;
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of(", ");
        const std::string_view path = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Comma and space each end a path, so "Icon, Text" yields "Icon", an empty piece and
        // "Text"; the empty piece is skipped here.
        if (path.empty()) continue;
        SceneObject* object = path == "." ? &Owner() : Owner().Find(path);
        if (!object) continue;
        if (auto* binding = object->GetComponent<Core::Bindings::Components::BaseBindingCore>()) {
            found.push_back(binding);
        }
    }
    return found;
}

Base::IProperty* BaseListElement::GetProperty(std::string_view name) {
    if (Base::IProperty* own = BindingTargetCommon::GetProperty(name)) return own;
    return _data ? _data->GetProperty(name) : nullptr;
}

Base::BoundMethod BaseListElement::GetMethod(std::string_view name) {
    if (Base::BoundMethod own = BindingTargetCommon::GetMethod(name)) return own;
    return _data ? _data->GetMethod(name) : Base::BoundMethod{};
}

}  // namespace Mitosa::Binding::Elements
