// The chat screen: the room of one server cluster at a time, picked by flag tabs, the lines of that room, the input
// line, and a small popup to act on another player's line.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "binding/command_property.h"
#include "binding/list_element_data.h"
#include "binding/list_property.h"
#include "binding/properties.h"
#include "core/gamestate/game_state_model.h"
#include "core/gamestate/ui_manager.h"
#include "engine/base/date_time.h"
#include "foundation/rx/reactive_property.h"
#include "foundation/rx/serial_disposable.h"
#include "model/account/account_info_model.h"
#include "model/account/clan_model.h"
#include "model/account/friends_model.h"
#include "model/popups/social_popups.h"
#include "model/room/camera_models.h"
#include "model/room/room_model.h"
#include "model/room/server_list_model.h"
#include "screens/chat/ui_chat_socket.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa::Model {
class GameConfigSingleton;
}

namespace Mitosa::UI {

class UIChatModel final : public UIBaseCanvasModel {
public:
    enum class ConnectionStateEnum : std::int32_t { NotConnected = 0, Connecting = 1, Connected = 2 };

    class ChatClusterData final : public Binding::BaseListElementData {
    public:
        Net::ClusterEnum Cluster = Net::ClusterEnum::None;
        Binding::SpriteProperty Icon;
        Binding::BoolProperty IsSelected{false};

        REFLECT_TARGET(ChatClusterData, (Binding::BaseListElementData), (Icon, IsSelected), (), ())
    };

    class MessageData final : public Binding::BaseListElementData {
    public:
        /// A copy of the line, so that the popup and its answers outlive the room's list.
        ChatMessageIn Source;
        DateTime TimeStamp;
        Binding::BoolProperty IsSystem{false};
        Binding::BoolProperty IsMe{false};
        Binding::IntProperty Level{0};
        Binding::ColorProperty LevelColor;
        /// Markup: `PlayerNameUtils` shields the author's own text.
        Binding::StringProperty NickName{""};
        /// The author's text, shown with markup off.
        Binding::StringProperty Message{""};
        Binding::StringProperty Time{""};

        REFLECT_TARGET(MessageData, (Binding::BaseListElementData),
                       (IsSystem, IsMe, Level, LevelColor, NickName, Message, Time), (), ())
    };

    Binding::BoolProperty ChatAvailable{false};
    /// A `ConnectionStateEnum` number.
    Binding::IntProperty ConnectionState{0};
    Binding::ListProperty<ChatClusterData> Clusters;
    Binding::StringProperty MessageInputField;
    Binding::CommandProperty<> SendMessage;
    Binding::CommandProperty<> DeselectInputField;
    Binding::CommandProperty<> SelectInputField;
    Binding::ListProperty<MessageData> Messages;
    Binding::BoolProperty IsReplyToVisible{false};
    Binding::StringProperty ReplyToText{""};
    Binding::CommandProperty<> CancelReplyTo;

    Binding::BoolProperty PopupVisible{false};
    /// The author's name as received, shown with markup off.
    Binding::StringProperty PopupNickName{""};
    Binding::BoolProperty PopupInviteToClanActive{false};
    Binding::BoolProperty PopupAddFriendActive{false};
    Binding::BoolProperty PopupModerateActive{false};
    Binding::CommandProperty<> PopupReply;
    Binding::CommandProperty<> PopupAddFriend;
    Binding::CommandProperty<> PopupInviteToClan;
    Binding::CommandProperty<> PopupReport;
    Binding::CommandProperty<> PopupModerate;

    /// The line the popup is about, copied.
    std::optional<ChatMessageIn> SelectedMessage;

    UILayerEnum Layer() const override { return UILayerEnum::Common; }

    REFLECT_TARGET(UIChatModel, (UIBaseCanvasModel),
                   (ChatAvailable, ConnectionState, Clusters, MessageInputField, SendMessage, DeselectInputField,
                    SelectInputField, Messages, IsReplyToVisible, ReplyToText, CancelReplyTo, PopupVisible,
                    PopupNickName, PopupInviteToClanActive, PopupAddFriendActive, PopupModerateActive, PopupReply,
                    PopupAddFriend, PopupInviteToClan, PopupReport, PopupModerate),
                   (), ())
};

/// Each opening makes a new connection and joins the room last chosen (Eu at first); closing drops it without a
/// report. The tabs are the rooms of the server list's chat block that name a cluster, built at the first opening.
/// Without a chat block the screen says that the chat is unavailable and connects nowhere. Lines of other players
/// open the popup for 5 s; its buttons act on a copy of the line, and once each.
class UIChatController final : public UIBaseController<UIChatModel> {
public:
    using MessageData = UIChatModel::MessageData;
    using ChatClusterData = UIChatModel::ChatClusterData;
    using ConnectionStateEnum = UIChatModel::ConnectionStateEnum;

    static constexpr double kPopupSeconds = 5.0;
    static constexpr double kAgeRefreshSeconds = 5.0;
    /// A shorter line, once trimmed, is not sent.
    static constexpr std::size_t kMinMessageLength = 2;
    static constexpr std::int32_t kModerationBits = 4;
    static constexpr Net::ClusterEnum kFirstRoom = Net::ClusterEnum::Eu;

    /// Shows a friend or clan request from the chat and answers it through the data's callback: the request
    /// dialog, unless a test puts its own. A request that finds no dialog is answered Busy.
    std::function<void(Model::FriendReceiveData)> OpenRequestPopup;
    /// Where new connections come from; the engine's WebSocket client unless a test puts its own.
    ChatConnectionFactory Connections = WebSocketChatConnections();

    void SelectCluster(Net::ClusterEnum cluster);
    Net::ClusterEnum SelectedCluster() const { return _selectedCluster.Value(); }
    void MessageClick(const MessageData& row);
    void RefreshAges();
    void Send();
    void OnFriendRequest(const FriendRequestIn& request);
    void OnClanRequest(const ClanInviteIn& invite);
    void OnPermissions(const PermissionsChangedIn& frame);
    /// The socket of the present opening, or null while closed.
    UIChatSocket* Socket() const { return _socket.get(); }

protected:
    void OnModelSet() override;
    void OnAfterActivate() override;
    void OnAfterDeactivate() override;

private:
    void BuildTabs(const Net::ChatConfig& config);
    void AddMessage(const ChatMessageIn& message);
    void HidePopup();
    void CancelReply();
    /// The popup is up for a line: the popup buttons act only then.
    bool PopupActionable() const;
    void Reply();
    void Report();
    void InviteToClan();
    void AddFriend();
    void Moderate();
    std::string NickName() const;

    Injected<Core::IGameStateModel> _states;
    Injected<Core::IUIManager> _uiManager;
    Injected<Model::CinematicCameraModel> _camera;
    Injected<Model::ServerListModel> _serverList;
    Injected<Model::RoomModel> _room;
    Injected<Model::AccountInfoModel> _account;
    Injected<Model::ClanModel> _clan;
    Injected<Model::FriendsModel> _friends;
    Injected<Model::FriendSendContext> _friendSend;
    Injected<Model::ChatModerationContext> _moderation;

    Rx::ReactiveProperty<Net::ClusterEnum> _selectedCluster{kFirstRoom};
    const Model::GameConfigSingleton* _config = nullptr;
    std::unique_ptr<UIChatSocket> _socket;
    /// The popup's close timer; a new one cancels the one held.
    Rx::SerialDisposable _popupCloseTimer;
    /// The send waits a frame, so that the field has written its last keystroke into the model.
    Rx::SerialDisposable _sendLater;
    Model::PermissionsEnum _permissions = Model::PermissionsEnum::Read;

    REFLECT_INJECTABLE(UIChatController, (UIBaseController<UIChatModel>), (), (),
                       (_states, _uiManager, _camera, _serverList, _room, _account, _clan, _friends, _friendSend,
                        _moderation))
};

}  // namespace Mitosa::UI
