// Runs the engine as a desktop program: window, drawing, pacing, quitting.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/math.h"

namespace Mitosa {

struct DesktopOptions {
    std::string Title = "Mitosa";
    /// Of the window, in logical points; of the screen the game sees when headless.
    Vector2Int Size{1280, 720};
    /// Where the program keeps what it saves; empty for the default under the user's data folder.
    std::filesystem::path DataFolder;
    /// The whole game in real time with no window and no drawing; the draw list is still built.
    bool Headless = false;
    /// Quits in order after this many seconds of running.
    std::optional<double> QuitAfter;
    /// Saves the last frame drawn as a PNG on quitting. With no display it draws offscreen.
    std::filesystem::path Screenshot;
    /// Test doubles stand in for the outside services, which otherwise report that they are unavailable.
    bool Sandbox = false;
    /// The folder of the assets whose SVG pictures make the atlas.
    std::string SpritesFolder = "Sprites";
};

/// Exit codes of `RunDesktop`.
namespace ExitCodes {
inline constexpr int Success = 0;
/// Something the user can mend: no display, missing assets, a screenshot that cannot be written.
inline constexpr int CannotRun = 2;
}  // namespace ExitCodes

/// Makes an engine, opens the window (unless headless), builds the atlas, calls `buildScene` once and runs frames at
/// the application's target rate until the window is closed, SIGINT or SIGTERM arrives, the game quits or the time
/// is up. What stops it from starting is one line in the log that says what to do.
int RunDesktop(const DesktopOptions& options, const std::function<void()>& buildScene);

}  // namespace Mitosa
