/*
 * Checks both outcomes of GooglePurchase::FromReceipt, whose result holds either the purchase
 * unpacked from the receipt's Payload or a string that says why it could not be read.
 */
#include "protocol/purchase/google_purchase.h"

#include <gtest/gtest.h>

namespace Mitosa::Net {
namespace {

TEST(GooglePurchase, UnwrapsThePayloadInsideTheReceipt) {
    const auto result = GooglePurchase::FromReceipt(
        R"({"Store": "GooglePlay", "TransactionID": "t1", "Payload": "{\"json\": \"{\\\"orderId\\\": 1}\", \"signature\": \"c2ln\"}"})",
        "t1", "coins_100");
    const auto* purchase = std::get_if<GooglePurchase>(&result);
    // The streamed text is evaluated only when the assertion fails; with a purchase in the
    // variant, std::get would throw.
    ASSERT_NE(purchase, nullptr) << std::get<std::string>(result);
    EXPECT_EQ(purchase->receipt, R"({"orderId": 1})");
    EXPECT_EQ(purchase->signature, "c2ln");
    EXPECT_EQ(purchase->transactionId, "t1");
    EXPECT_EQ(purchase->SKU, "coins_100");
}

TEST(GooglePurchase, ADamagedReceiptIsAReasonNotACrash) {
    for (const std::string_view receipt : {
             R"(not json)",
             R"({"Store": "GooglePlay"})",
             R"({"Payload": 5})",
             R"({"Payload": "not json"})",
             R"({"Payload": "{\"json\": \"x\"}"})",
             R"({"Payload": "{\"json\": 1, \"signature\": \"s\"}"})",
             R"({"Payload": "[]"})",
         }) {
        // Payload has to be a string of JSON holding an object with text in both json and
        // signature.
        EXPECT_TRUE(std::holds_alternative<std::string>(GooglePurchase::FromReceipt(receipt, "t", "s"))) << receipt;
    }
}

}  // namespace
}  // namespace Mitosa::Net
