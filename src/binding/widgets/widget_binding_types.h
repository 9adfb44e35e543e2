// Makes the widget bindings known to templates.
#pragma once

namespace Mitosa::Binding {

/// Registers every widget binding component with the running engine's scene types.
void RegisterWidgetBindingTypes();

}  // namespace Mitosa::Binding
