// Outgoing packets of store purchases.
#pragma once

#include <cstdint>
#include <string>

#include "protocol/packets/out/request_of.h"
#include "protocol/purchase/google_purchase.h"

namespace Mitosa::Net {

/// A completed store purchase for the server to validate and grant.
class RequestSyncInApp final : public RequestOf<0x03, 0x01> {
public:
    static constexpr std::int16_t ANDROID = 0;
    static constexpr std::int16_t IOS3 = 3;

    /// The Android form: receipt and signature.
    explicit RequestSyncInApp(const GooglePurchase& purchase);
    /// The other form: one JSON text.
    static RequestSyncInApp Ios(std::string iosJson);

protected:
    void WriteFields(NetOutputStream& stream) const override;

private:
    RequestSyncInApp(std::int16_t system, std::string first, std::string second)
        : _system(system), _first(std::move(first)), _second(std::move(second)) {}

    std::int16_t _system;
    /// The receipt, or the JSON text of the other form.
    std::string _first;
    std::string _second;
};

}  // namespace Mitosa::Net
