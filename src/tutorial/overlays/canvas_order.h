// Raising a lifted object's canvas among the others.
#pragma once

namespace Mitosa {
class SceneObject;
}

namespace Mitosa::Tutorial {

/// Sets the sorting order of the object's own canvas; an object that is gone or has none is left alone.
void SetCanvasSortingOrder(SceneObject* object, int order);

}  // namespace Mitosa::Tutorial
