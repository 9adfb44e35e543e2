/*
 * Holds the drawable size and density the platform reports, and passes full-screen wishes on as
 * events.
 */
#include "engine/render/screen.h"

#include <algorithm>

#include "engine/base/services.h"

namespace Mitosa {

Screen& Screen::Current() {
    return Services::Get<Screen>();
}

void Screen::SetFullScreen(bool fullScreen) {
    if (fullScreen != _fullScreen) FullScreenRequested.Raise(fullScreen);
}

void Screen::Report(Vector2Int size, float density) {
    size = {std::max(size.x, 1), std::max(size.y, 1)};
    _density = density > 0 ? density : 1.0f;
    // Compared after clamping, so 0 by 0 reported twice raises once at most. A change of density
    // alone raises nothing.
    if (size == _size) return;
    const Vector2Int old = _size;
    // Stored before raising, so listeners that read the screen see the new size.
    _size = size;
    Resized.Raise(size, old);
}

Rect Screen::SafeArea() const {
    if (_safeArea.Width <= 0.0f || _safeArea.Height <= 0.0f) {
        return Rect{0.0f, 0.0f, static_cast<float>(_size.x), static_cast<float>(_size.y)};
    }
    return _safeArea;
}

}  // namespace Mitosa
