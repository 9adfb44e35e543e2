// A list row with up to five buttons, each forwarded to an event of its own on the item.
#pragma once

#include <array>

#include "binding/list_element_data.h"
#include "binding/lists/list_element.h"
#include "engine/base/event.h"

namespace Mitosa::Binding::Data {

/// The item of a row with several buttons: `OnClick1` to `OnClick5` (index 0 to 4 of `OnClicks`).
class MultiClickListElementData : public BaseListElementData {
public:
    static constexpr int kButtons = 5;

    std::array<Event<MultiClickListElementData&>, kButtons> OnClicks;

    Event<MultiClickListElementData&>& OnClick1() { return OnClicks[0]; }
    Event<MultiClickListElementData&>& OnClick2() { return OnClicks[1]; }
    Event<MultiClickListElementData&>& OnClick3() { return OnClicks[2]; }
    Event<MultiClickListElementData&>& OnClick4() { return OnClicks[3]; }
    Event<MultiClickListElementData&>& OnClick5() { return OnClicks[4]; }

    void Click1() { OnClicks[0].Raise(*this); }
    void Click2() { OnClicks[1].Raise(*this); }
    void Click3() { OnClicks[2].Raise(*this); }
    void Click4() { OnClicks[3].Raise(*this); }
    void Click5() { OnClicks[4].Raise(*this); }

    REFLECT_TARGET(MultiClickListElementData, (BaseListElementData), (Click1, Click2, Click3, Click4, Click5), (), ())
};

}  // namespace Mitosa::Binding::Data

namespace Mitosa::Binding::Elements {

/// Forwards its five buttons to the item's events of the same number; an item of another class ignores them.
class MultiClickListElement : public BaseListElement {
public:
    void Button1ClickHandler() { Click(0); }
    void Button2ClickHandler() { Click(1); }
    void Button3ClickHandler() { Click(2); }
    void Button4ClickHandler() { Click(3); }
    void Button5ClickHandler() { Click(4); }

    REFLECT_CLASS(MultiClickListElement, (BaseListElement),
                  (Button1ClickHandler, Button2ClickHandler, Button3ClickHandler, Button4ClickHandler,
                   Button5ClickHandler),
                  (), ())

protected:
    void OnInit() override;

private:
    void Click(int button);

    std::shared_ptr<Data::MultiClickListElementData> _item;
};

}  // namespace Mitosa::Binding::Elements
