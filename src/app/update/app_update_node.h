// Gets the player onto a current version: the outdated-client prompt, and the in-app update offer as its child.
#pragma once

#include "core/gamestate/ui_manager.h"
#include "core/nodes/node.h"
#include "model/popups/confirmation_request.h"
#include "model/room/server_list_model.h"

namespace Mitosa::App {

class GoogleAppUpdateNode;

/// When the server calls this client outdated, the in-app update offer stops for the rest of the run and a
/// blocking prompt opens outside the game states: OK opens the app's store page, Cancel quits. The prompt answers
/// each request once, and only while it is open.
class AppUpdateNode final : public Core::Node {
public:
    void OutdatedPopup();
    static void OpenStorePage();

protected:
    void OnConstruct() override;
    void OnAfterActivate() override;

private:
    GoogleAppUpdateNode* _inAppUpdate = nullptr;
    Injected<Model::ServerListModel> _serverList;
    Injected<Core::IUIManager> _uiManager;
    Injected<Model::ConfirmationContext> _confirmation;

    REFLECT_INJECTABLE(AppUpdateNode, (Core::Node), (), (), (_serverList, _uiManager, _confirmation))
};

}  // namespace Mitosa::App
