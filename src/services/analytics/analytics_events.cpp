/*
 * Fills the two general events through the base's Add, which keeps the parameters in the order
 * they were added.
 */
#include "services/analytics/analytics_events.h"

namespace Mitosa::Platform {

CustomEvent::CustomEvent(std::string name, EventParameters parameters) : AnalyticsEventBase(std::move(name)) {
    for (auto& parameter : parameters) {
        // A null entry is dropped here, because WriteParameters calls through the pointer when no
        // cast matches.
        if (parameter) Add(std::move(parameter));
    }
}

PaymentEvent::PaymentEvent(std::string transactionId, std::string product, Decimal revenue, std::string currency,
                           std::int32_t quantity)
    : AnalyticsEventBase(kName),
      TransactionId(std::make_shared<StringEventParameter>("transaction_id", std::move(transactionId))),
      Product(std::make_shared<StringEventParameter>("product", std::move(product))),
      Currency(std::make_shared<StringEventParameter>("currency", std::move(currency))),
      Revenue(std::make_shared<DecimalEventParameter>("revenue", revenue)),
      Quantity(std::make_shared<IntEventParameter>("quantity", quantity)) {
    // The list shares ownership with the public fields, so both refer to the same parameter
    // objects and nothing is copied.
    Add(TransactionId);
    Add(Product);
    Add(Currency);
    Add(Revenue);
    Add(Quantity);
}

}  // namespace Mitosa::Platform
