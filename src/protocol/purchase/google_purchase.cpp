/*
 * Unwraps a store receipt in two rounds of JSON parsing, since the payload is itself a text that
 * holds JSON. Each step that fails returns its message at once, so a GooglePurchase comes out only
 * when both texts were found.
 */
#include "protocol/purchase/google_purchase.h"

#include <fmt/format.h>

#include <optional>

#include "engine/base/json.h"

namespace Mitosa::Net {
namespace {

/// The member's text, or nothing when it is missing or not a text.
std::optional<std::string> TextMember(const Json& object, std::string_view name) {
    // Valid JSON need not be an object: a receipt of [1] parses and is turned away here.
    if (!object.is_object()) return std::nullopt;
    const auto member = object.find(name);
    if (member == object.end() || !member->is_string()) return std::nullopt;
    return member->get<std::string>();
}

}  // namespace

std::variant<GooglePurchase, std::string> GooglePurchase::FromReceipt(std::string_view receiptText,
                                                                      std::string transactionId, std::string sku) {
    const JsonResult wrapper = ParseJson(receiptText);
    if (!wrapper) return fmt::format("The store receipt is not JSON: {}", wrapper.Error);
    const std::optional<std::string> payloadText = TextMember(wrapper.Value, "Payload");
    if (!payloadText) return std::string("The store receipt has no Payload text");
    // The payload arrives as a string, so it needs a parse of its own before its members can be
    // looked up.
    const JsonResult payload = ParseJson(*payloadText);
    if (!payload) return fmt::format("The store receipt's payload is not JSON: {}", payload.Error);
    std::optional<std::string> json = TextMember(payload.Value, "json");
    std::optional<std::string> signature = TextMember(payload.Value, "signature");
    // One message covers both members. An empty text counts as present and passes.
    if (!json || !signature) return std::string("The store receipt's payload lacks its json or signature text");
    return GooglePurchase{std::move(*json), std::move(*signature), std::move(transactionId), std::move(sku)};
}

}  // namespace Mitosa::Net
