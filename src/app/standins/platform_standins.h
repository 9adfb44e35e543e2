// Stand-ins for the platform services until they are built: the social accounts, the store, the ads, the app
// update, the analytics and the score sharing. They offer their facades and do nothing.
// Each defines a member out of line, so that linking a real class beside its stand-in fails loudly.
#pragma once

#include <optional>
#include <string>

#include "core/nodes/facade_node.h"
#include "model/facades/ads.h"
#include "model/facades/in_app.h"

namespace Mitosa::Platform {

/// A store with no products: every purchase fails at once.
class InAppNode final : public Core::FacadeNode<Model::IInApp>, public Model::IInApp {
public:
    void BuyCoins(Model::CoinsShopTypeEnum type, Callback callback) override;
    std::optional<std::string> GetCoinsPrice(Model::CoinsShopTypeEnum /*type*/) const override { return {}; }
    void BuyBoost(Net::BoostTypeEnum type, Callback callback) override;
    std::optional<std::string> GetBoostPrice(Net::BoostTypeEnum /*type*/) const override { return {}; }
    void BuyUnlimitedSkins(Callback callback) override;
    void Restore() override {}
    void SyncNonConsumable() override {}
    void RegisterOnServerReply(const std::string& /*transactionId*/, const std::string& /*sku*/,
                               bool /*success*/) override {}

protected:
    void OnConstruct() override;
    REFLECT_INJECTABLE(InAppNode, (Core::FacadeNode<Model::IInApp>, Model::IInApp), (), (), ())
};

class AdsNode final : public Core::FacadeNode<Model::IAds>, public Model::IAds {
protected:
    void OnConstruct() override;
    REFLECT_INJECTABLE(AdsNode, (Core::FacadeNode<Model::IAds>, Model::IAds), (), (), ())
};

/// Will report the battle start and end events.
class AnalyticsNode final : public Core::Node {
protected:
    void OnConstruct() override;
    REFLECT_INJECTABLE(AnalyticsNode, (Core::Node), (), (), ())
};

/// The one analytics manager of the running engine; it sends nothing yet.
class AnalyticsManager {
public:
    static AnalyticsManager& Instance();
    /// Once; a second call only warns.
    void Init();
    bool IsInitialized() const { return _initialized; }

private:
    bool _initialized = false;
};

}  // namespace Mitosa::Platform
