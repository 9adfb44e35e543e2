// A screen manager for the tests of the game states: it has no screens and remembers what it was asked.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/gamestate/ui_manager.h"
#include "core/nodes/facade_node.h"
#include "engine/base/type_name.h"

namespace Mitosa::App::Testing {

/// Every switch ends at once; asking for what is already so changes nothing, as with the real screens.
class RecordingScreens final : public Core::FacadeNode<Core::IUIManager>, public Core::IUIManager {
public:
    Task<Core::UIStateEnum> ActivateUIControllerAsync(Core::TypeToken controllerType, bool setActive,
                                                      bool /*skipAnimation*/, bool /*waitForController*/) override {
        const std::string name = ShortTypeName(controllerType.FullName);
        const bool changed = setActive ? Open.insert(name).second : Open.erase(name) > 0;
        if (changed) Switches.push_back((setActive ? "open " : "close ") + name);
        co_return setActive ? Core::UIStateEnum::Opened : Core::UIStateEnum::Closed;
    }
    void* FindController(Core::TypeToken /*controllerType*/) override { return nullptr; }

    /// The short class names of the screens switched on.
    std::set<std::string> Open;
    /// Every real change so far, as "open <name>" or "close <name>".
    std::vector<std::string> Switches;

protected:
    void OnConstruct() override { RegisterInParent(this); }

    REFLECT_INJECTABLE(RecordingScreens, (Core::FacadeNode<Core::IUIManager>, Core::IUIManager), (), (), ())
};

}  // namespace Mitosa::App::Testing
