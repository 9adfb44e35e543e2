// The drawing classes that templates may name.
#pragma once

namespace Mitosa {

/// Registers the cameras and renderers with the running engine's scene types, so that templates can add them and
/// set `Handle<Renderer>` fields. Called once per engine at start-up.
void RegisterRenderTypes();

}  // namespace Mitosa
