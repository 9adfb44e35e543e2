// The component at the root of one row (or cell) of a bound list: the view of one item model.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "binding/base_binding.h"
#include "binding/binding_target.h"
#include "binding/list_element_data.h"

namespace Mitosa::Binding::Elements {

/// A list binding clones a template of it per item and hands each clone its item with `Init`. The bindings inside
/// the row resolve against the element, which answers from its own property fields first and from its item second,
/// so one template shows any item, and one element can be handed another item later. The element shares ownership
/// of its item: the item lives until the row's bindings have let go of it, even when the list dropped it first.
class BaseListElement : public Base::BaseBindingBehaviourTarget {
public:
    using Item = std::shared_ptr<BaseListElementData>;

    BaseListElement() = default;
    /// A copy keeps the designer's settings and shows no item yet.
    BaseListElement(const BaseListElement& other)
        : BaseBindingBehaviourTarget(other), SizeAffectors(other.SizeAffectors) {}
    BaseListElement& operator=(const BaseListElement&) = delete;

    /// Paths from this object ("." for itself), separated by commas or spaces, to the objects whose first binding
    /// changes the row's size when its value changes; the virtualised list measures an item again then.
    std::string SizeAffectors;

    const Item& Data() const { return _data; }

    /// Shows `data`: the hooks run, the item learns which object shows it, and every binding inside resolves again.
    void Init(Item data);
    /// -1, 0 or 1 by the two items' `Sort`; an element without an item sorts as 0.
    int CompareTo(const BaseListElement& other) const;
    /// Raises the item's click; the row's button is wired to it.
    void ButtonClickHandler();

    /// The bindings named by `SizeAffectors` that exist, in their order.
    std::vector<Core::Bindings::Components::BaseBindingCore*> SizeAffectorBindings() const;

    Base::IProperty* GetProperty(std::string_view name) override;
    Base::BoundMethod GetMethod(std::string_view name) override;

    REFLECT_CLASS(BaseListElement, (Base::BaseBindingBehaviourTarget), (SizeAffectors, ButtonClickHandler), (), ())

protected:
    virtual void OnInit() {}
    /// Runs while `Data` still holds the previous item.
    virtual void OnDataChange(const Item& newData) { (void)newData; }

private:
    Item _data;
};

/// A plain row for templates.
class CommonListElement : public BaseListElement {
public:
    REFLECT_CLASS(CommonListElement, (BaseListElement), (), (), ())
};

}  // namespace Mitosa::Binding::Elements
