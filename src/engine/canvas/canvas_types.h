// Makes the canvas's components known to templates.
#pragma once

namespace Mitosa {

/// Registers every component of the canvas with the engine's scene types, so that templates can name them and
/// fields can refer to them. The canvas system does it when it starts; calling it again does no harm.
void RegisterCanvasTypes();

}  // namespace Mitosa
