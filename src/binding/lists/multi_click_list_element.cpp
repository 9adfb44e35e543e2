#include "binding/lists/multi_click_list_element.h"

namespace Mitosa::Binding::Elements {

void MultiClickListElement::OnInit() {
    _item = std::dynamic_pointer_cast<Data::MultiClickListElementData>(Data());
}

void MultiClickListElement::Click(int button) {
    // Held for the call: a handler may hand the row another item.
    if (const auto item = _item) item->OnClicks[static_cast<std::size_t>(button)].Raise(*item);
}

}  // namespace Mitosa::Binding::Elements
