// Makes the tutorial's components known to templates.
#pragma once

namespace Mitosa::Tutorial {

/// Registers the components and names the overlay render layer, when no layer has that name yet. Once per engine.
void RegisterTutorialTypes();

}  // namespace Mitosa::Tutorial
