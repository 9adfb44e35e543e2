// The application's game states by name only, so that any layer can request a switch (`Set<ShopState>()`) while
// the states themselves, which name screens and nodes, live in the application.
#pragma once

namespace Mitosa::App {

class GameInitState;
class DisconnectedState;
class MainMenuState;
class BattleState;
class SpectateState;
class ChatState;
class ShopState;
class SettingsState;
class FriendsState;
class ClanState;
class ExitBattleConfirmationState;
class CommonConfirmationState;
class DeleteFriendConfirmationState;
class FriendSendConfirmationState;
class ChatModerationState;
class MergeAccountConfirmationState;

}  // namespace Mitosa::App
