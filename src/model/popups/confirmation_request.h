// What a screen asks of the generic confirmation popup, and its answer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/gamestate/base_game_state.h"
#include "engine/base/enum.h"
#include "foundation/rx/reactive_property.h"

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

/// Where callers store a request for the popup. Every request stored is handed to the popup's subscriber at once,
/// also while the popup is open, and a new subscriber gets the present one.
class ConfirmationRequestSlot {
public:
    ConfirmationRequestSlot& operator=(UIConfirmationRequest request) {
        _request.SetValueAndForceNotify(std::move(request));
        return *this;
    }
    const UIConfirmationRequest& Value() const { return _request.Value(); }
    const Rx::IReadOnlyReactiveProperty<UIConfirmationRequest>& AsObservable() const { return _request; }

private:
    Rx::ReactiveProperty<UIConfirmationRequest> _request;
};

/// The popup states' contexts: the screen that opens a popup writes the request here first.
struct ConfirmationContext final : Core::IContext {
    ConfirmationRequestSlot Data;
};

}  // namespace Mitosa::Model
