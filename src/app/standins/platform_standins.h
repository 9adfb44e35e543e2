// Stand-ins for the platform services until they are built: the social accounts, the app update and the score
// sharing. They offer their facades and do nothing.
// Each defines a member out of line, so that linking a real class beside its stand-in fails loudly.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/nodes/facade_node.h"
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

/// Will offer the in-app update and the outdated-client prompt.
class AppUpdateNode final : public Core::Node {
protected:
    void OnConstruct() override;
    REFLECT_INJECTABLE(AppUpdateNode, (Core::Node), (), (), ())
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
