/*
 * Builds the account nodes and the achievements node as children, and finds an account by its
 * network. The node tree takes ownership of the children, while `_controllers` and `_achievements`
 * keep plain pointers to them. Those pointers are set in `OnConstruct`, so `Achievements` must not
 * be called earlier.
 */
#include "services/social/social_node.h"

#include <memory>

#include "services/achievements/achievements_node.h"
#include "services/social/fb_node.h"
#include "services/social/gp_node.h"
#include "services/social/vk_node.h"

namespace Mitosa::Platform {
namespace {

template <class T>
T& AddAccount(Core::Node& parent, std::map<Net::SocialTypeEnum, Model::IAccountController*>& controllers) {
    auto node = std::make_unique<T>();
    // The reference is taken before the move empties `node`; it stays valid because the object
    // itself does not move.
    T& account = *node;
    controllers[account.Network()] = &account;
    parent.AddNode(std::move(node));
    return account;
}

}  // namespace

void SocialNode::OnConstruct() {
    RegisterInParent(this);
    AddAccount<VkNode>(*this, _controllers);
    AddAccount<GpNode>(*this, _controllers);
    AddAccount<FbNode>(*this, _controllers);
    auto achievements = std::make_unique<AchievementsNode>();
    _achievements = achievements.get();
    AddNode(std::move(achievements));
}

Model::IAchievements& SocialNode::Achievements() {
    return *_achievements;
}

bool SocialNode::IsSocialEnabled(Net::SocialTypeEnum network) const {
    const auto found = _controllers.find(network);
    return found != _controllers.end() && found->second->IsPlatformEnabled();
}

Model::IAccountController* SocialNode::GetController(Net::SocialTypeEnum network) {
    const auto found = _controllers.find(network);
    // A network without an account here gets the interface's own answer, whereas `IsSocialEnabled`
    // says false for it.
    return found != _controllers.end() ? found->second : ISocial::GetController(network);
}

}  // namespace Mitosa::Platform
