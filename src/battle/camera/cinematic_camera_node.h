// The battle camera: follows an actor's cells and keeps them in view.
#pragma once

#include "core/nodes/node.h"

namespace Mitosa::Battle {

/// Active for the whole run.
class CinematicCameraNode final : public Core::Node {
protected:
    void OnConstruct() override;
    REFLECT_INJECTABLE(CinematicCameraNode, (Core::Node), (), (), ())
};

}  // namespace Mitosa::Battle
