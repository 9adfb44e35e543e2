/*
 * Refuses initialisation and purchases through the weakly held listener, and restores through the
 * callback, all before the call returns.
 */
#include "engine/sdk/store_service.h"

namespace Mitosa {

void UnavailableStoreService::Initialize(std::vector<StoreProductDefinition> /*products*/,
                                         std::weak_ptr<IStoreListener> listener) {
    // Stored before answering, so that a purchase started inside the failure callback already
    // reaches this listener.
    _listener = std::move(listener);
    if (const auto target = _listener.lock()) target->OnInitializeFailed(StoreInitFailure::Unavailable, kReason);
}

void UnavailableStoreService::InitiatePurchase(const std::string& productId) {
    if (const auto target = _listener.lock()) target->OnPurchaseFailed(productId, kReason);
}

void UnavailableStoreService::RestoreTransactions(std::function<void(bool)> done) {
    if (done) done(false);
}

}  // namespace Mitosa
