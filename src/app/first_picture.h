// The scene shown at start until the game's own states take over.
#pragma once

#include "engine/render/camera.h"

namespace Mitosa {

/// A camera over the ink background with a few cells and pellets from the atlas, so that the road from the
/// window through drawing to a screenshot can be seen, and a text field and a button that log what they get.
/// Returns its camera.
Camera& BuildFirstPicture();

}  // namespace Mitosa
