// Inert until the camera and the spectator are built.
#include "battle/camera/cinematic_camera_node.h"
#include "battle/camera/spectator_node.h"

namespace Mitosa::Battle {

void CinematicCameraNode::OnConstruct() {}
void SpectatorNode::OnConstruct() {}

}  // namespace Mitosa::Battle
