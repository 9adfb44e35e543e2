// The social networks the game account can be linked to, and the leaderboard.
#pragma once

#include <map>

#include "core/nodes/facade_node.h"
#include "model/facades/social.h"

namespace Mitosa::Platform {

class AchievementsNode;

/// Offers `ISocial` to the whole tree; its children are the VK, Google Play and Facebook accounts and the
/// achievements, which it registers as `IAchievements` in its own container.
class SocialNode final : public Core::FacadeNode<Model::ISocial>, public Model::ISocial {
public:
    Model::IAchievements& Achievements() override;
    bool IsSocialEnabled(Net::SocialTypeEnum network) const override;
    Model::IAccountController* GetController(Net::SocialTypeEnum network) override;

protected:
    void OnConstruct() override;

private:
    std::map<Net::SocialTypeEnum, Model::IAccountController*> _controllers;
    AchievementsNode* _achievements = nullptr;

    REFLECT_INJECTABLE(SocialNode, (Core::FacadeNode<Model::ISocial>, Model::ISocial), (), (), ())
};

}  // namespace Mitosa::Platform
