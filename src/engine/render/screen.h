// The size of what the frame is drawn into.
#pragma once

#include "engine/base/event.h"
#include "engine/base/math.h"

namespace Mitosa {

/// One per engine. The platform writes the drawable size in pixels and the density (pixels per logical point,
/// 2 on a high-density screen); game code reads them and may ask for full screen. Main thread only.
class Screen {
public:
    static Screen& Current();

    int Width() const { return _size.x; }
    int Height() const { return _size.y; }
    Vector2Int Size() const { return _size; }
    float Density() const { return _density; }

    bool FullScreen() const { return _fullScreen; }
    /// The part of the screen not covered by notches and rounded corners, in pixels from the lower left; the whole
    /// screen unless the platform reports less.
    Rect SafeArea() const;
    /// Asks the platform to enter or leave full screen; `FullScreen` follows once it has.
    void SetFullScreen(bool fullScreen);

    /// Raised with the new and the old size.
    Event<Vector2Int, Vector2Int> Resized;
    /// Raised when something asks to enter or leave full screen.
    Event<bool> FullScreenRequested;

    /// Platform side: the drawable size and density now. Sizes below one pixel count as one.
    void Report(Vector2Int size, float density);
    void ReportFullScreen(bool fullScreen) { _fullScreen = fullScreen; }
    /// Platform side: the safe area now; an empty one means the whole screen.
    void ReportSafeArea(Rect safeArea) { _safeArea = safeArea; }

private:
    Vector2Int _size{1280, 720};
    float _density = 1.0f;
    bool _fullScreen = false;
    Rect _safeArea{};
};

}  // namespace Mitosa
