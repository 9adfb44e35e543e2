/*
 * Builds a store purchase request in one of two forms and writes it, with the system number
 * telling which form follows.
 */
#include "protocol/packets/out/purchase_requests.h"

namespace Mitosa::Net {

RequestSyncInApp::RequestSyncInApp(const GooglePurchase& purchase)
    : RequestSyncInApp(ANDROID, purchase.receipt, purchase.signature) {}

RequestSyncInApp RequestSyncInApp::Ios(std::string iosJson) {
    return {IOS3, std::move(iosJson), {}};
}

void RequestSyncInApp::WriteFields(NetOutputStream& stream) const {
    stream.WriteH(_system);
    stream.WriteUTF8(_first);
    // The other form ends after its first text; no empty second one is sent.
    if (_system == ANDROID) stream.WriteUTF8(_second);
}

}  // namespace Mitosa::Net
