#include "model/room/ui_resolution_helper.h"

namespace Mitosa::Model {

void UIResolutionHelper::Feed(Vector2Int screenSize, Rect safeArea) {
    if (screenSize != _size) {
        const Vector2Int old = _size;
        _size = screenSize;
        _switched.Execute(ResolutionSwitched{screenSize, old});
    }
    _safeArea.SetValue(safeArea);
}

}  // namespace Mitosa::Model
