/*
 * Keeps the nickname, the title line and the room list of the main menu in step with the settings
 * and the models. The nickname is tied to the settings in both directions. The title hangs on one
 * replaceable subscription, exchanged whenever the connection state changes. Rooms are copied from
 * `RoomListModel` at each activation and then followed through its change events. A click on a
 * room does not connect by itself: it records the wanted room and drops the present connection.
 */
#include "screens/menu/ui_main_menu.h"

#include <array>

#include "binding/widgets/widget_lookup.h"
#include "engine/base/services.h"
#include "foundation/rx/operators/combine.h"
#include "foundation/rx/operators/transform.h"
#include "foundation/util/string_extensions.h"
#include "model/config/game_config.h"
#include "net/manager/network_manager_api.h"
#include "net/server_list/server_list_node.h"
#include "storage/settings_storage.h"
#include "ui/localization/localization_extensions.h"
#include "ui/localization/localization_keys.h"

namespace Mitosa::UI {

using Keys = Localization::LocalizationKeys::UI;
using Model::RoomConnectionStateEnum;
using Model::RoomListModel;
using Net::ServerListStateEnum;

bool UIMainMenuController::Precedes(const RoomElementData& left, const RoomElementData& right) {
    const auto leftType = static_cast<std::int32_t>(left.ID.Type());
    const auto rightType = static_cast<std::int32_t>(right.ID.Type());
    // A room of type number 1 with 5 players comes before one of type number 2 with 90; within one
    // type, 90 comes before 5. Equal rows give false both ways round, as a sort predicate must.
    if (leftType != rightType) return leftType < rightType;
    return left.Online.Value() > right.Online.Value();
}

void UIMainMenuController::OnModelSet() {
    _config = &Model::GameConfigSingleton::Instance();
    // The list's click handler gets the row by reference for the length of the click: nothing holds the row.
    Model->Rooms.OnClick = [this](RoomElementData& row) { RoomClicked(row.ID); };
    // The task is kept in a field because the work goes on after this method returns, once the
    // settings have been read.
    _binding = BindSettings();
}

Task<> UIMainMenuController::BindSettings() {
    _settings = co_await _storage->GetAsync<Storage::SettingsStorage>();
    _settings->NickName.Subscribe([this](const std::string& name) { Model->NickName.SetValue(name); })
        .AddTo(Disposables);
    // The first value is the one the field already holds, not something typed, so it is not
    // written back. Later text is stored without its rich tags, and a missing text is stored as an
    // empty name.
    Model->NickName.Skip(1)
        .Subscribe([this](const Binding::Base::Text& typed) {
            _settings->NickName.SetValue(Tools::StringExtensions::StripRichTags(typed.value_or(std::string())));
        })
        .AddTo(Disposables);
    BindTitle();
}

void UIMainMenuController::BindTitle() {
    _room->RoomConnectionState.Subscribe([this](RoomConnectionStateEnum state) { FollowConnection(state); })
        .AddTo(Disposables);
    // `FollowConnection` keeps exchanging the title's source, so the single sources are not added
    // to `Disposables`. This entry ends whichever one is current when the controller's
    // subscriptions are disposed.
    Disposables.Add(MakeDisposable([this] { _titleSource.Dispose(); }));
}

std::optional<std::string> UIMainMenuController::OfflineText(const Net::ServerListState& state) {
    // A count of 7 gives "7"; zero or less gives an empty text, so that no "0" or negative number
    // is shown.
    const std::string countDown = state.CountDown > 0 ? std::to_string(state.CountDown) : std::string();
    switch (state.Type) {
        case ServerListStateEnum::Requesting:
            return Keys::MainMenu_titleConnecting().Localized();
        case ServerListStateEnum::Error: {
            // The client's own words are said in the player's language; a server's message as it was written.
            const std::array<FormatArg, 1> args{countDown};
            if (state.Message == Net::ServerListNode::kFetchFailedMessage) {
                return Keys::MainMenu_titleListFailed().Localized(args);
            }
            if (state.Message == Net::ServerListNode::kNoConnectionMessage) {
                return Keys::MainMenu_titleNoConnection().Localized(args);
            }
            return state.Message + " " + countDown;
        }
        case ServerListStateEnum::NoServers: {
            const std::array<FormatArg, 1> args{countDown};
            return Keys::MainMenu_titleNoservers().Localized(args);
        }
        // These states have nothing to tell the player; the empty result makes the caller leave
        // the title as it is.
        case ServerListStateEnum::Success:
        case ServerListStateEnum::NeedUpdate:
            break;
    }
    return std::nullopt;
}

void UIMainMenuController::FollowConnection(RoomConnectionStateEnum state) {
    // The old source goes before anything else is shown. `LoadingData` sets a title but no source
    // of its own, so without this line late server-list news could still overwrite it.
    _titleSource.Set({});
    const auto show = [this](const std::optional<std::string>& text) {
        if (text) Model->Title.SetValue(*text);
    };
    switch (state) {
        case RoomConnectionStateEnum::Disconnected: {
            auto outdated = _serverList->GameVersionOutdated.Map(
                [](Rx::Unit) { return std::optional<std::string>(Keys::MainMenu_titleOutdated().Localized()); });
            auto news = _serverList->ServerListState.Map(&UIMainMenuController::OfflineText);
            // Both sources write to the same title, and whichever spoke last stands: news of the
            // server list that follows the outdated notice replaces it.
            _titleSource.Set(Rx::Merge(outdated, news).Subscribe(show));
            return;
        }
        case RoomConnectionStateEnum::Online:
            _titleSource.Set(_room->Players.ObserveCountChanged(true).Subscribe([this](std::size_t players) {
                const std::array<FormatArg, 1> args{static_cast<std::uint64_t>(players)};
                Model->Title.SetValue(Keys::MainMenu_titleOnline().Localized(args));
            }));
            return;
        case RoomConnectionStateEnum::LoadingData:
            Model->Title.SetValue(Keys::MainMenu_titleLoadingPlayground().Localized());
            return;
    }
    // Each case above returns, so just a state without a case gets here. Its title is emptied, as
    // the text of the previous state would no longer be true.
    Model->Title.SetValue(std::string());
}

void UIMainMenuController::OnAfterActivate() {
    BindRooms(DeactivateDisposables);
}

void UIMainMenuController::BindRooms(Rx::CompositeDisposable& disposables) {
    // Changes made while the menu was closed were not observed, so the rows are built again from
    // the model before its events are followed.
    Model->Rooms.Clear();
    for (const auto& [id, entry] : _roomList->Rooms) AddElement(entry);

    _roomList->Rooms.ObserveAdd().Subscribe([this](const auto& added) { AddElement(added.Value); }).AddTo(disposables);
    _roomList->Rooms.ObserveRemove()
        .Subscribe([this](const auto& removed) { RemoveElement(removed.Key); })
        .AddTo(disposables);
    _roomList->Rooms.ObserveReplace()
        .Subscribe([this](const auto& replaced) { UpdateElement(replaced.NewValue); })
        .AddTo(disposables);
    _roomList->Rooms.ObserveReset().Subscribe([this] { Model->Rooms.Clear(); }).AddTo(disposables);

    _room->ConnectedRoom
        .Subscribe([this](Net::RoomId connected) {
            // While no room is connected the selection stays where it was, so a room just clicked
            // remains marked during the move.
            if (connected != Net::RoomId::Empty) Model->SelectedRoom.SetValueAndMarkDirty(connected);
        })
        .AddTo(disposables);
    // Either change can affect two rows, the one losing its mark and the one gaining it. The
    // combined values are ignored because `MarkRows` reads both properties itself.
    Rx::CombineLatest(_room->ConnectedRoom.AsObservable(), Model->SelectedRoom.AsObservable(),
                      [](Net::RoomId, Net::RoomId) { return Rx::Unit{}; })
        .Subscribe([this] { MarkRows(); })
        .AddTo(disposables);
}

void UIMainMenuController::AddElement(const RoomListModel::Entry& entry) {
    const std::shared_ptr<RoomElementData> row = Model->Rooms.Add();
    // The id has to be set before the update, which compares it with the selected and the
    // connected room.
    row->ID = entry.ID;
    UpdateElement(*row, entry);
}

void UIMainMenuController::UpdateElement(const RoomListModel::Entry& entry) {
    if (const std::shared_ptr<RoomElementData> row = FindRow(entry.ID)) UpdateElement(*row, entry);
}

void UIMainMenuController::UpdateElement(RoomElementData& row, const RoomListModel::Entry& entry) {
    row.Online.SetValue(entry.Online);
    row.RoomIdText.SetValue(entry.StringId());
    // A type the configuration does not know (the server may list more than the client shows) has no name and
    // no picture, and keeps its place by its number.
    const Model::RoomTypeDatabase::Data* type = _config->RoomType.Get(entry.Type());
    row.RoomTypeText.SetValue(
        type ? Core::Localization::LocalizationExtensions::Localized(type->NameLocalizationKey).value_or(std::string())
             : std::string());
    row.RoomTypeSprite.SetValue(type ? Core::Bindings::Components::FindSprite(type->Sprite) : nullptr);
    row.FlagSprite.SetValue(
        Core::Bindings::Components::FindSprite(_config->Flags.GetFlagWithoutBorder(entry.ID.Cluster())));
    // `MarkRows` runs when one of the two ids changes, not when a row arrives. A room that enters
    // the list later gets its marks here.
    row.IsSelected.SetValue(row.ID == Model->SelectedRoom.Value());
    row.IsConnected.SetValue(row.ID == _room->ConnectedRoom.Value());
    // The player count is part of the sort key, so any update may move a row. Filling the list
    // with 20 rooms therefore sorts it 20 times.
    Model->Rooms.Sort(&UIMainMenuController::Precedes);
}

void UIMainMenuController::RemoveElement(Net::RoomId id) {
    // An id without a row is ignored.
    if (const std::shared_ptr<RoomElementData> row = FindRow(id)) Model->Rooms.Remove(row.get());
}

std::shared_ptr<UIMainMenuController::RoomElementData> UIMainMenuController::FindRow(Net::RoomId id) const {
    for (int i = Model->Rooms.Count() - 1; i >= 0; --i) {
        if (std::shared_ptr<RoomElementData> row = Model->Rooms[i]; row->ID == id) return row;
    }
    return nullptr;
}

void UIMainMenuController::MarkRows() {
    const Net::RoomId selected = Model->SelectedRoom.Value();
    const Net::RoomId connected = _room->ConnectedRoom.Value();
    for (int i = 0; i < Model->Rooms.Count(); ++i) {
        const std::shared_ptr<RoomElementData> row = Model->Rooms[i];
        row->IsSelected.SetValue(row->ID == selected);
        row->IsConnected.SetValue(row->ID == connected);
    }
}

void UIMainMenuController::RoomClicked(Net::RoomId id) {
    // The selection moves even for the room the player is already in; such a click ends at the
    // next line and leaves the connection alone.
    Model->SelectedRoom.SetValue(id);
    if (id == _room->ConnectedRoom.Value()) return;
    // Written before the disconnect, so that the wanted room is in place by the time the
    // connection goes down.
    _roomList->RoomToConnect = id;
    if (auto* network = Services::Find<Net::INetworkManager>()) network->Disconnect();
}

}  // namespace Mitosa::UI
