// Stand-ins for the screen framework's nodes until it is built: they offer its facades and do nothing else.
// Each defines a member out of line, so that linking a real class beside its stand-in fails loudly.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/gamestate/ui_manager.h"
#include "core/nodes/facade_node.h"
#include "model/app/app_access.h"
#include "model/facades/particle_manager.h"

namespace Mitosa::UI {

/// Offers `IUIManager` over no screens: every switch ends at once and is only remembered, so the game states
/// run through their lists as they will with the real screens. No controller is found.
class UIManagerNode final : public Core::FacadeNode<Core::IUIManager>, public Core::IUIManager {
public:
    explicit UIManagerNode(const Model::AppContext& context) : _context(context) {}

    Task<Core::UIStateEnum> ActivateUIControllerAsync(Core::TypeToken controllerType, bool setActive,
                                                      bool skipAnimation, bool waitForController) override;
    void* FindController(Core::TypeToken controllerType) override;

    /// The short class names of the screens switched on.
    const std::set<std::string>& OpenScreens() const { return _open; }
    /// Every real change so far, as "open <name>" or "close <name>"; asking for what is already so is none.
    const std::vector<std::string>& Switches() const { return _switches; }

protected:
    void OnConstruct() override { RegisterInParent(this); }

private:
    Model::AppContext _context;
    std::set<std::string> _open;
    std::vector<std::string> _switches;

    REFLECT_INJECTABLE(UIManagerNode, (Core::FacadeNode<Core::IUIManager>, Core::IUIManager), (), (), ())
};

/// Offers `IParticleManager` with nothing to fly: every flow completes at once.
class UIParticleFlowNode final : public Core::FacadeNode<Model::IParticleManager>, public Model::IParticleManager {
public:
    void Play(Model::ParticleEmitData data) override;

protected:
    void OnConstruct() override { RegisterInParent(this); }

    REFLECT_INJECTABLE(UIParticleFlowNode, (Core::FacadeNode<Model::IParticleManager>, Model::IParticleManager), (), (),
                       ())
};

/// Selects locales once there are string tables; until then every code is taken as it is.
class LocalizationService {
public:
    static LocalizationService& Current();

    /// Completes with the locale code in force afterwards.
    Task<std::string> SetLocaleAsync(std::string localeCode);
    const std::string& LocaleCode() const { return _code; }

private:
    std::string _code;
};

}  // namespace Mitosa::UI
