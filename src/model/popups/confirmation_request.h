// What a screen asks of the generic confirmation popup, and its answer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/gamestate/base_game_state.h"
#include "engine/base/enum.h"

namespace Mitosa::Model {

enum class ConfirmationResultEnum : std::int32_t { Cancel = 0, Ok = 1 };
REFLECT_ENUM(ConfirmationResultEnum, Cancel, Ok)

/// The popup calls `Callback` once, with the button pressed; the caller then closes the popup.
struct UIConfirmationRequest {
    std::string Title;
    std::string Message;
    bool OkEnabled = true;
    bool CancelEnabled = false;
    std::function<void(ConfirmationResultEnum)> Callback;

    static UIConfirmationRequest Ok(std::string message, std::function<void(ConfirmationResultEnum)> callback);
    static UIConfirmationRequest Ok(std::string title, std::string message,
                                    std::function<void(ConfirmationResultEnum)> callback);
    static UIConfirmationRequest OkCancel(std::string message, std::function<void(ConfirmationResultEnum)> callback);
    static UIConfirmationRequest OkCancel(std::string title, std::string message,
                                          std::function<void(ConfirmationResultEnum)> callback);
};

/// The popup states' contexts: the screen that opens a popup writes the request here first.
struct ConfirmationContext final : Core::IContext {
    UIConfirmationRequest Data;
};

}  // namespace Mitosa::Model
