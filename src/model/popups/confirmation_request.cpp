/*
 * Builds confirmation requests with one button or two; the overloads without a title delegate to
 * the titled ones with an empty title.
 */
#include "model/popups/confirmation_request.h"

#include <utility>

namespace Mitosa::Model {

UIConfirmationRequest UIConfirmationRequest::Ok(std::string message,
                                                std::function<void(ConfirmationResultEnum)> callback) {
    // The empty string makes this a three-argument call, which selects the titled overload.
    return Ok(std::string(), std::move(message), std::move(callback));
}

UIConfirmationRequest UIConfirmationRequest::Ok(std::string title, std::string message,
                                                std::function<void(ConfirmationResultEnum)> callback) {
    // The values follow the member order of the struct, OkEnabled before CancelEnabled; both are
    // bool, so reordering those members would still compile but swap the buttons.
    return {std::move(title), std::move(message), true, false, std::move(callback)};
}

UIConfirmationRequest UIConfirmationRequest::OkCancel(std::string message,
                                                      std::function<void(ConfirmationResultEnum)> callback) {
    return OkCancel(std::string(), std::move(message), std::move(callback));
}

UIConfirmationRequest UIConfirmationRequest::OkCancel(std::string title, std::string message,
                                                      std::function<void(ConfirmationResultEnum)> callback) {
    return {std::move(title), std::move(message), true, true, std::move(callback)};
}

}  // namespace Mitosa::Model
