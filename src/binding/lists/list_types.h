// Makes the list components known to templates.
#pragma once

namespace Mitosa::Binding::Lists {

/// Registers the list bindings, the list elements and the scroll controller's scrollbar tracker.
void RegisterListTypes();

}  // namespace Mitosa::Binding::Lists
