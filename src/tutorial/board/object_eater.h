// The news that a cell ate a food pellet on the tutorial board.
#pragma once

#include "engine/base/event.h"

namespace Mitosa {
class Component;
}
namespace Mitosa::Model {
class ICell;
}

namespace Mitosa::Tutorial {

/// One per engine. The food field's tutorial step raises it for each pellet that a tutorial cell eats; the eat
/// scene and the board listen.
class ObjectEater {
public:
    static ObjectEater& Instance();

    void DoEatObject(Model::ICell& cell, Component& food) { EatObjectHandler.Raise(cell, food); }

    Event<Model::ICell&, Component&> EatObjectHandler;
};

}  // namespace Mitosa::Tutorial
