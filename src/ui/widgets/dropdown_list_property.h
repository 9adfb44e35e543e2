// The list behind a dropdown: its elements and which one is selected, which may be none.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "binding/properties.h"
#include "binding/property.h"
#include "engine/base/event.h"

namespace Mitosa::UI {

/// One entry of a dropdown; screens derive their own with more data.
struct BaseDropdownElementData {
    BaseDropdownElementData() = default;
    BaseDropdownElementData(std::string text, const Sprite* image) : Text(std::move(text)), Image(image) {}
    virtual ~BaseDropdownElementData() = default;
    BaseDropdownElementData(const BaseDropdownElementData&) = delete;
    BaseDropdownElementData& operator=(const BaseDropdownElementData&) = delete;

    Binding::StringProperty Text;
    Binding::SpriteProperty Image;
    Binding::ColorProperty Color{Mitosa::Color::White()};
    Binding::BoolProperty IsSelected;
    Binding::StringProperty IconName;
};

/// What a dropdown binding follows: the elements and the selection, by their own events.
class IDropdownProperty : public Binding::Base::IProperty {
public:
    Event<> OnElementsChanged;
    Event<int> OnSelectionIndexChanged;

    virtual int Selected() const = 0;
    virtual void SetSelected(int index) = 0;
    virtual std::size_t Count() const = 0;
    virtual const BaseDropdownElementData& At(std::size_t index) const = 0;
};

/// Starts with no elements and nothing selected (-1). A screen registers each kind it declares with
/// `PropertyKinds::Register<DropdownListProperty<Element>>()`, so that bindings find it. The selection is kept as
/// given, also when no element has that index: then every element is unselected and `OnSelectionChanged` tells of none.
template <class T>
class DropdownListProperty : public IDropdownProperty {
public:
    Event<T*> OnSelectionChanged;

    /// Replaces the elements and the selection, and always tells of both.
    void Set(std::vector<std::unique_ptr<T>> elements, int selection) {
        _elementsData = std::move(elements);
        _selectedElement = selection;
        OnElementsChanged.Raise();
        _onValueChanged.Raise();
        ApplySelection();
    }

    int Selected() const override { return _selectedElement; }
    void SetSelected(int index) override {
        if (index == _selectedElement) return;
        _selectedElement = index;
        ApplySelection();
    }
    std::size_t Count() const override { return _elementsData.size(); }
    const BaseDropdownElementData& At(std::size_t index) const override { return *_elementsData.at(index); }
    const std::vector<std::unique_ptr<T>>& Value() const { return _elementsData; }

    DisposableHandle SubscribeOnValueChanged(std::function<void()> handler) override {
        return _onValueChanged.Subscribe(std::move(handler));
    }
    Binding::Base::Text ToString() const override { return std::string("DropdownListProperty"); }
    std::any ToObject() const override { return static_cast<const IDropdownProperty*>(this); }
    bool IsEmpty() const override { return false; }

private:
    void ApplySelection() {
        for (std::size_t i = 0; i < _elementsData.size(); ++i) {
            _elementsData[i]->IsSelected.SetValue(static_cast<int>(i) == _selectedElement);
        }
        const bool valid = _selectedElement >= 0 && static_cast<std::size_t>(_selectedElement) < _elementsData.size();
        OnSelectionChanged.Raise(valid ? _elementsData[static_cast<std::size_t>(_selectedElement)].get() : nullptr);
        OnSelectionIndexChanged.Raise(_selectedElement);
    }

    Event<> _onValueChanged;
    int _selectedElement = -1;
    std::vector<std::unique_ptr<T>> _elementsData;
};

}  // namespace Mitosa::UI
