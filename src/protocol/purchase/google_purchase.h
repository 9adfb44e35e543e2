// The receipt of a completed store purchase, unwrapped into what the server validates.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace Mitosa::Net {

/// The purchase data and its signature from a store receipt. The receipt is a JSON object whose "Payload" member
/// is JSON text again, with the members "json" and "signature".
struct GooglePurchase {
    /// The payload's "json".
    std::string receipt;
    /// The payload's "signature".
    std::string signature;
    std::string transactionId;
    std::string SKU;

    /// The purchase, or what is wrong with the receipt: a receipt that is not JSON, or lacks a member, or holds one
    /// that is not a text.
    static std::variant<GooglePurchase, std::string> FromReceipt(std::string_view receiptText,
                                                                 std::string transactionId, std::string sku);
};

}  // namespace Mitosa::Net
