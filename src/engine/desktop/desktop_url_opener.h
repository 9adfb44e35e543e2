// Opens web addresses with the desktop's own handler.
#pragma once

namespace Mitosa {

/// Makes the desktop's handler the engine's link opener. The address goes to it as one argument, never through a
/// shell.
void UseDesktopUrlOpener();

}  // namespace Mitosa
