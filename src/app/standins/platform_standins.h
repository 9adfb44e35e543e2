// Stand-ins for the platform services until they are built: the social accounts, the store, the ads, the app
// update, the analytics and the score sharing. They offer their facades and do nothing.
// Each defines a member out of line, so that linking a real class beside its stand-in fails loudly.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/nodes/facade_node.h"
#include "model/facades/ads.h"
#include "model/facades/in_app.h"
#include "model/facades/social.h"

namespace Mitosa::Platform {

/// No network is linked and the leaderboard takes every score silently.
class SocialNode final : public Core::FacadeNode<Model::ISocial>, public Model::ISocial, public Model::IAchievements {
public:
    Model::IAchievements& Achievements() override { return *this; }
    Model::IAccountController* GetController(Net::SocialTypeEnum /*network*/) override { return nullptr; }
    bool IsSocialEnabled(Net::SocialTypeEnum /*network*/) const override { return false; }
    void CommitScore(int /*hiScore*/) override {}

protected:
    void OnConstruct() override;
    REFLECT_INJECTABLE(SocialNode, (Core::FacadeNode<Model::ISocial>, Model::ISocial, Model::IAchievements), (), (), ())
};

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

/// No video is ever loaded; a request is answered at once as not watched.
class AdsNode final : public Core::FacadeNode<Model::IAds>, public Model::IAds {
public:
    bool Available() const override { return false; }
    void ShowAds(Callback callback) override;

protected:
    void OnConstruct() override;
    REFLECT_INJECTABLE(AdsNode, (Core::FacadeNode<Model::IAds>, Model::IAds), (), (), ())
};

/// Will offer the in-app update and the outdated-client prompt.
class AppUpdateNode final : public Core::Node {
protected:
    void OnConstruct() override;
    REFLECT_INJECTABLE(AppUpdateNode, (Core::Node), (), (), ())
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

/// Score sharing, which is off on this platform: nothing is shared; the calls are only counted, per engine.
struct SocialWebManager {
    struct Calls {
        std::vector<int> NewRecords;
        int Finishes = 0;
    };

    static void NewRecord(int score);
    static void Finish();
    static const Calls& Made();
};

}  // namespace Mitosa::Platform
