// The world camera that the game starts with.
#pragma once

#include "engine/render/camera.h"

namespace Mitosa::App {

/// Puts the battle's camera into the scene, over the middle of the board, far enough out that the board behind the
/// menu reads as a board. The battle moves and zooms it once the player has cells.
Camera& BuildMainCamera();

}  // namespace Mitosa::App
