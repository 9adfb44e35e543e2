// The list of a view model: item models in order, with a fine-grained event for every change.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "binding/list_element_data.h"
#include "binding/property.h"
#include "binding/property_kinds.h"
#include "engine/base/event.h"
#include "foundation/util/action_extensions.h"

namespace Mitosa::Binding {

/// What watches only a list's size.
class ICountOfListProperty {
public:
    virtual ~ICountOfListProperty() = default;
    virtual Event<>& OnCountChanged() = 0;
    virtual int Count() const = 0;
};

/// A list of any item model seen as a list of `BaseListElementData`: what list views bind to. Every event runs
/// its handlers in order; one that throws is logged and the operation completes.
class IListProperty : public Base::IProperty, public ICountOfListProperty {
public:
    using Element = std::shared_ptr<BaseListElementData>;

    Event<const Element&> OnElementAdded;
    Event<int, const Element&> OnElementInserted;
    Event<int> OnElementRemoved;
    /// Asks list views to bring an element (index, count) into view; no list operation raises it.
    Event<int, int> OnScrollToElement;
    Event<int, const Element&> OnElementChanged;
    Event<int, int> OnElementMoved;
    Event<> OnFullReorder;
    Event<> OnClear;
    Event<> CountChanged;

    Event<>& OnCountChanged() override { return CountChanged; }
    int Count() const override { return static_cast<int>(_elements.size()); }
    /// The elements in order; live, not a copy.
    std::span<const Element> Elements() const { return _elements; }
    /// Null when the index is outside the list.
    Element At(int index) const;
    int IndexOf(const BaseListElementData* element) const;
    bool Contains(const BaseListElementData* element) const { return IndexOf(element) >= 0; }

    /// Moves the first element that is `data` to `position`.
    void Move(const BaseListElementData* data, int position);
    /// Both indices inside the list: takes the element out and puts it in at `position`, and tells so even when
    /// the two are equal.
    void Move(int index, int position);
    /// A new item appended with no event: the caller fills it.
    virtual Element AllocateNew() = 0;

    void RemoveAt(int index);
    bool Remove(const BaseListElementData* data);
    void Clear();

    /// Runs when `SetValue` starts (true) and ends (false) editing a non-empty list in place.
    std::function<void(bool)> OnChangeValueProcess;

    // IProperty: a list is never empty (the list itself exists), and its change handlers hear a clear and a
    // whole new sequence.
    DisposableHandle SubscribeOnValueChanged(std::function<void()> handler) override;
    Base::Text ToString() const override;
    std::any ToObject() const override { return this; }
    bool IsEmpty() const override { return false; }

protected:
    IListProperty() = default;

    void AddElement(Element element);
    void InsertElement(int index, Element element);
    /// Puts `element` in the slot; nothing when it is the element already there.
    void ChangeElement(int index, Element element);
    void SortElements(const std::function<bool(const Element&, const Element&)>& less);
    /// Reconciles the list with a new sequence, position by position.
    void Reconcile(std::vector<Element> next);
    Element AppendSilently(Element element);
    /// Sends an element's clicks to the list's own click handler.
    virtual void ForwardClick(BaseListElementData& element) = 0;

    ~IListProperty() override;

private:
    DisposableHandle Hook(BaseListElementData& element);
    /// Lets go of the slot's hook and tells the element that it left.
    static void Release(const Element& element, const DisposableHandle& hook);
    void ClearElements();

    std::vector<Element> _elements;
    /// One click hook per slot, so an element that is briefly in two slots keeps exactly one.
    std::vector<DisposableHandle> _hooks;
    Event<> _onValueChanged;
};

/// A list of item models of one class, each made with its parameterless constructor by `Add()`. Item models are
/// shared with the rows that show them.
template <class T>
class ListProperty : public IListProperty {
public:
    using Item = std::shared_ptr<T>;

    /// Handlers called with a clicked element; what they throw is logged.
    std::function<void(T&)> OnClick;

    ListProperty() { Base::PropertyKinds::Current().Register<ListProperty>(); }

    /// A new item, appended and announced before the caller fills it, so rows follow its fields as they are set.
    Item Add() {
        Item item = std::static_pointer_cast<T>(AllocateNew());
        OnElementAdded.Raise(item);
        CountChanged.Raise();
        return item;
    }
    void Add(Item item) { AddElement(std::move(item)); }
    void Insert(int index, Item item) { InsertElement(index, std::move(item)); }
    Element AllocateNew() override { return AppendSilently(std::make_shared<T>()); }

    Item operator[](int index) const { return std::static_pointer_cast<T>(At(index)); }
    void Set(int index, Item item) { ChangeElement(index, std::move(item)); }

    void Sort(const std::function<bool(const T&, const T&)>& less) {
        SortElements([&](const Element& a, const Element& b) {
            return less(static_cast<const T&>(*a), static_cast<const T&>(*b));
        });
    }

    /// Takes a whole new sequence: an empty list or an empty sequence rebuilds (clear, then the change handlers);
    /// otherwise each position is changed, added or removed in place.
    void SetValue(const std::vector<Item>& items) { Reconcile(std::vector<Element>(items.begin(), items.end())); }

protected:
    void ForwardClick(BaseListElementData& element) override {
        Tools::ActionExtensions::TryCatchCall(OnClick, static_cast<T&>(element));
    }
};

}  // namespace Mitosa::Binding
