// Showing the values of a stream on a label.
#pragma once

#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/canvas/label.h"
#include "engine/scene/handle.h"
#include "foundation/rx/observable.h"

namespace Mitosa::Tools::TextLabelReactiveExtensions {

/// Sets the label's text to each value. A value that arrives after the label is gone is dropped.
inline DisposableHandle SubscribeToText(const Rx::Observable<std::string>& source, Label& label) {
    return source.Subscribe([target = Handle<Label>(label)](const std::string& text) {
        if (Label* alive = target.Get()) alive->SetText(text);
    });
}

/// The same with each value's own text form.
template <class T>
DisposableHandle SubscribeToText(const Rx::Observable<T>& source, Label& label) {
    return source.Subscribe([target = Handle<Label>(label)](const T& value) {
        if (Label* alive = target.Get()) alive->SetText(fmt::format("{}", value));
    });
}

/// The same with the text that `selector` makes of each value.
template <class T, class Selector>
DisposableHandle SubscribeToText(const Rx::Observable<T>& source, Label& label, Selector selector) {
    return source.Subscribe([target = Handle<Label>(label), selector = std::move(selector)](const T& value) {
        if (Label* alive = target.Get()) alive->SetText(std::string(selector(value)));
    });
}

}  // namespace Mitosa::Tools::TextLabelReactiveExtensions
