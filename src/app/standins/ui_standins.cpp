/*
 * Answers the game states' screen switches from a set of open names and a log of real changes,
 * finishes particle flows inside Play, and accepts any locale code through one service per engine.
 */
#include "app/standins/ui_standins.h"

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/base/type_name.h"

namespace Mitosa::UI {

Task<Core::UIStateEnum> UIManagerNode::ActivateUIControllerAsync(Core::TypeToken controllerType, bool setActive,
                                                                 bool /*skipAnimation*/, bool /*waitForController*/) {
    const std::string name = ShortTypeName(controllerType.FullName);
    // An insert succeeds only for an absent name and an erase counts only a present one, so
    // opening the same screen twice logs a single "open".
    const bool changed = setActive ? _open.insert(name).second : _open.erase(name) > 0;
    if (changed) _switches.push_back((setActive ? "open " : "close ") + name);
    co_return setActive ? Core::UIStateEnum::Opened : Core::UIStateEnum::Closed;
}

void* UIManagerNode::FindController(Core::TypeToken /*controllerType*/) {
    return nullptr;
}

void UIParticleFlowNode::Play(Model::ParticleEmitData data) {
    if (data.OnComplete) CallGuarded(data.OnComplete);
}

LocalizationService& LocalizationService::Current() {
    return Services::Get<LocalizationService>();
}

Task<std::string> LocalizationService::SetLocaleAsync(std::string localeCode) {
    _code = std::move(localeCode);
    // The parameter has been moved from, so the result is read from the member.
    co_return _code;
}

}  // namespace Mitosa::UI
