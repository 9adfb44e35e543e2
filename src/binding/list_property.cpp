/*
 * Keeps two parallel vectors, the elements and their click hooks, and edits both in step so that a
 * slot number means the same in each. The list events of an edit are raised after the vectors have
 * changed, so their handlers read the finished list. Elements that leave pass through `Release`,
 * whose `OnRemoved` callback may edit the list again; removal therefore looks its slot up afresh,
 * and clearing detaches the vectors beforehand. `Reconcile` builds on these edits to take over a
 * whole sequence.
 */
#include "binding/list_property.h"

namespace Mitosa::Binding {

IListProperty::~IListProperty() {
    // The hooks capture `this`, while elements are shared and can outlive the list; a click after
    // that would call into a dead object.
    for (const DisposableHandle& hook : _hooks) hook.Dispose();
}

IListProperty::Element IListProperty::At(int index) const {
    return index >= 0 && index < Count() ? _elements[static_cast<std::size_t>(index)] : nullptr;
}

// Compares addresses, not contents. With an element held twice, the first slot wins.
int IListProperty::IndexOf(const BaseListElementData* element) const {
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        if (_elements[i].get() == element) return static_cast<int>(i);
    }
    return -1;
}

DisposableHandle IListProperty::Hook(BaseListElementData& element) {
    return element.OnClick.Subscribe([this](BaseListElementData& clicked) { ForwardClick(clicked); });
}

void IListProperty::Release(const Element& element, const DisposableHandle& hook) {
    hook.Dispose();
    element->OnRemoved();
}

// Changes the list without raising an event. `element` must not be null, since `Hook` dereferences
// it.
IListProperty::Element IListProperty::AppendSilently(Element element) {
    _hooks.push_back(Hook(*element));
    _elements.push_back(element);
    return element;
}

void IListProperty::AddElement(Element element) {
    AppendSilently(element);
    OnElementAdded.Raise(element);
    CountChanged.Raise();
}

void IListProperty::InsertElement(int index, Element element) {
    // The clamped index is also the one announced: in a list of 4, -3 becomes 0 and 9 becomes 4,
    // which appends.
    index = std::clamp(index, 0, Count());
    _hooks.insert(_hooks.begin() + index, Hook(*element));
    _elements.insert(_elements.begin() + index, element);
    OnElementInserted.Raise(index, element);
    CountChanged.Raise();
}

void IListProperty::RemoveAt(int index) {
    if (index < 0 || index >= Count()) return;
    const auto slot = static_cast<std::size_t>(index);
    // Held here: the element is told while it is still in the list, and may be the list's last reference.
    const Element element = _elements[slot];
    const DisposableHandle hook = _hooks[slot];
    Release(element, hook);
    // `OnRemoved` may have shifted the slots, so the old index is no longer reliable. If the
    // element is already gone, the edit that took it out has done the announcing and nothing is
    // left to erase.
    const int now = IndexOf(element.get());
    if (now < 0) return;
    _elements.erase(_elements.begin() + now);
    _hooks.erase(_hooks.begin() + now);
    OnElementRemoved.Raise(now);
    CountChanged.Raise();
}

bool IListProperty::Remove(const BaseListElementData* data) {
    const int index = IndexOf(data);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
}

void IListProperty::ChangeElement(int index, Element element) {
    if (index < 0 || index >= Count() || !element) return;
    const auto slot = static_cast<std::size_t>(index);
    if (_elements[slot] == element) return;
    // The new element and its hook are in place before the old one is told, so an `OnRemoved` that
    // reads the list sees the replacement.
    const Element old = std::exchange(_elements[slot], element);
    const DisposableHandle oldHook = std::exchange(_hooks[slot], Hook(*element));
    Release(old, oldHook);
    OnElementChanged.Raise(index, element);
}

void IListProperty::Move(int index, int position) {
    if (index < 0 || index >= Count() || position < 0 || position >= Count()) return;
    Element element = std::move(_elements[static_cast<std::size_t>(index)]);
    DisposableHandle hook = _hooks[static_cast<std::size_t>(index)];
    _elements.erase(_elements.begin() + index);
    _hooks.erase(_hooks.begin() + index);
    // `position` is the final index, counted after the removal: moving 0 to 2 in A B C D gives B C
    // A D. The last position equals the end of the shortened vector, which is still a valid place
    // to insert.
    _elements.insert(_elements.begin() + position, std::move(element));
    _hooks.insert(_hooks.begin() + position, std::move(hook));
    OnElementMoved.Raise(index, position);
}

void IListProperty::Move(const BaseListElementData* data, int position) {
    const int index = IndexOf(data);
    if (index >= 0) Move(index, position);
}

void IListProperty::SortElements(const std::function<bool(const Element&, const Element&)>& less) {
    // Sorts slot numbers rather than elements, so that one order can be applied to both vectors.
    // An order of 2, 0, 1 puts old slot 2 first together with its hook.
    std::vector<std::size_t> order(_elements.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Stable: elements that compare equal keep their order.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (less(_elements[a], _elements[b])) return true;
        if (less(_elements[b], _elements[a])) return false;
        return a < b;
    });
    std::vector<Element> elements;
    std::vector<DisposableHandle> hooks;
    elements.reserve(order.size());
    hooks.reserve(order.size());
    for (const std::size_t i : order) {
        elements.push_back(_elements[i]);
        hooks.push_back(_hooks[i]);
    }
    _elements = std::move(elements);
    _hooks = std::move(hooks);
    OnFullReorder.Raise();
}

void IListProperty::ClearElements() {
    // Taken out first: an element told that it left may already edit the list again.
    const std::vector<Element> elements = std::move(_elements);
    const std::vector<DisposableHandle> hooks = std::move(_hooks);
    // A moved-from vector has unspecified contents, so both are emptied explicitly before
    // callbacks can append to them.
    _elements.clear();
    _hooks.clear();
    for (std::size_t i = 0; i < elements.size(); ++i) Release(elements[i], hooks[i]);
    OnClear.Raise();
    CountChanged.Raise();
}

void IListProperty::Clear() {
    if (_elements.empty()) return;
    ClearElements();
    _onValueChanged.Raise();
}

void IListProperty::Reconcile(std::vector<Element> next) {
    // Nulls are dropped first, so a sequence of nothing but nulls counts as empty and clears the
    // list.
    std::erase(next, nullptr);
    if (_elements.empty() || next.empty()) {
        ClearElements();
        // The appends are silent; the value change raised below is what announces the new
        // contents.
        for (Element& element : next) AppendSilently(std::move(element));
        _onValueChanged.Raise();
        return;
    }
    Tools::ActionExtensions::TryCatchCall(OnChangeValueProcess, true);
    const int n = static_cast<int>(next.size());
    // From A B C to A D: slot 0 already holds A and stays untouched, slot 1 changes from B to D,
    // and the surplus slot 2 is removed. Value change handlers are not called on this path; the
    // events of the single edits report it.
    for (int i = 0; i < n; ++i) {
        if (i < Count()) {
            ChangeElement(i, next[static_cast<std::size_t>(i)]);
        } else {
            InsertElement(Count(), next[static_cast<std::size_t>(i)]);
        }
    }
    while (Count() > n) RemoveAt(n);
    Tools::ActionExtensions::TryCatchCall(OnChangeValueProcess, false);
}

DisposableHandle IListProperty::SubscribeOnValueChanged(std::function<void()> handler) {
    return _onValueChanged.Subscribe(std::move(handler));
}

Base::Text IListProperty::ToString() const {
    return std::string("List");
}

}  // namespace Mitosa::Binding
