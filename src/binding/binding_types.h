// Makes the binding layer's components known to templates.
#pragma once

namespace Mitosa::Binding {

/// Registers the binding components with the running engine's scene types; call once at start-up.
void RegisterBindingTypes();

}  // namespace Mitosa::Binding
