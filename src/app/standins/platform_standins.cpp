#include "app/standins/platform_standins.h"

#include "engine/base/log.h"
#include "engine/base/services.h"

namespace Mitosa::Platform {

void InAppNode::BuyCoins(Model::CoinsShopTypeEnum /*type*/, Callback callback) {
    if (callback) callback(Model::PurchaseResult::Fail);
}

void InAppNode::BuyBoost(Net::BoostTypeEnum /*type*/, Callback callback) {
    if (callback) callback(Model::PurchaseResult::Fail);
}

void InAppNode::BuyUnlimitedSkins(Callback callback) {
    if (callback) callback(Model::PurchaseResult::Fail);
}

AnalyticsManager& AnalyticsManager::Instance() {
    return Services::Get<AnalyticsManager>();
}

void AnalyticsManager::Init() {
    if (_initialized) {
        Log::Warning("AnalyticsManager: Already initialized");
        return;
    }
    _initialized = true;
}

void InAppNode::OnConstruct() {
    RegisterInParent(this);
}

void AdsNode::OnConstruct() {
    RegisterInParent(this);
}

void AnalyticsNode::OnConstruct() {}

}  // namespace Mitosa::Platform
