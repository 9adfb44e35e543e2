// Puts the whole client into the running engine's scene.
#pragma once

#include "app/app.h"
#include "engine/render/camera.h"

namespace Mitosa::App {

/// Registers what the game needs of the engine (its states, the toolkit's clocks), builds the loading screen in
/// front of `camera` and adds the application object, whose component starts the game at the next frame. The
/// camera serves both the board and the screens for now.
App& StartClient(Camera& camera);

}  // namespace Mitosa::App
