/*
 * Score-sharing calls go into one Calls record fetched from Services, which NewRecord and Finish
 * change and Made exposes read-only. SocialNode only publishes its facade to the parent.
 */
#include "app/standins/platform_standins.h"

#include "engine/base/log.h"
#include "engine/base/services.h"

namespace Mitosa::Platform {

void SocialWebManager::NewRecord(int score) {
    Services::Get<Calls>().NewRecords.push_back(score);
}

void SocialWebManager::Finish() {
    ++Services::Get<Calls>().Finishes;
}

const SocialWebManager::Calls& SocialWebManager::Made() {
    return Services::Get<Calls>();
}

void SocialNode::OnConstruct() {
    RegisterInParent(this);
}

void AppUpdateNode::OnConstruct() {}

}  // namespace Mitosa::Platform
