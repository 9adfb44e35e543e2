/*
 * Mirrors the friends held by `FriendsModel` into rows while the screen is open, and turns the
 * rows' commands into packets, a confirmation or a move to another room. Data runs one way: the
 * poll asks for the list, and the observers here carry the model's changes into the rows. A
 * deletion is therefore just sent, and its row goes when the model drops the friend.
 */
#include "screens/friends/ui_friends.h"

#include "engine/base/services.h"
#include "foundation/rx/timers.h"
#include "model/config/game_config.h"
#include "model/states.h"
#include "net/manager/network_manager_api.h"
#include "protocol/packets/out/friend_requests.h"
#include "screens/friends/social_rows.h"
#include "ui/localization/localization_keys.h"
#include "ui/localization/time_strings.h"

namespace Mitosa::UI {
namespace {

using Keys = Localization::LocalizationKeys::UI;
using Core::StateSwitchFlagsEnum;

void Send(const Net::INetOutPacket& packet) {
    // Without a network manager the packet is dropped silently; the next poll asks again.
    if (auto* network = Services::Find<Net::INetworkManager>()) network->SendPacket(packet);
}

}  // namespace

bool UIFriendsController::Precedes(const FriendData& left, const FriendData& right) {
    return PrecedesInSocialList(left.Online.Value(), left.Level.Value(), left.Name.Value().value_or(""),
                                right.Online.Value(), right.Level.Value(), right.Name.Value().value_or(""));
}

void UIFriendsController::OnModelSet() {
    _config = &Model::GameConfigSingleton::Instance();
    Model->Close.Subscribe([this] { _states->Reset<App::MainMenuState>(StateSwitchFlagsEnum::Simultaneous); })
        .AddTo(Disposables);
}

void UIFriendsController::OnAfterActivate() {
    // The observers below end with each deactivation, so changes made while the screen was closed
    // were not seen. The old rows are dropped and the model is copied afresh before it is
    // observed.
    Model->Friends.Clear();
    for (const auto& [id, entry] : _friends->Friends) AddRow(entry);

    auto& disposables = DeactivateDisposables;
    _friends->Friends.ObserveAdd().Subscribe([this](const auto& added) { AddRow(added.Value); }).AddTo(disposables);
    _friends->Friends.ObserveRemove()
        .Subscribe([this](const auto& removed) { RemoveRow(removed.Key); })
        .AddTo(disposables);
    _friends->Friends.ObserveReplace()
        .Subscribe([this](const auto& replaced) {
            // A replaced entry keeps its row object, and with it the editing flag and the text
            // being typed.
            if (const std::shared_ptr<FriendData> row = FindRow(replaced.Key)) UpdateRow(*row, replaced.NewValue);
        })
        .AddTo(disposables);
    _friends->Friends.ObserveReset().Subscribe([this] { Model->Friends.Clear(); }).AddTo(disposables);
    Rx::Interval(kPollSeconds, true, TimeKind::Unscaled)
        .Subscribe([](std::int64_t) { Send(Net::RequestFriendList()); })
        .AddTo(disposables);
}

void UIFriendsController::AddRow(const Model::FriendsModel::Entry& entry) {
    const std::shared_ptr<FriendData> row = Model->Friends.Add();
    row->ID = entry.ID;
    row->IsEditingTag.SetValue(false);
    // A strong pointer captured by the row's own commands would form a cycle, and the row would
    // outlive its removal from the list.
    const std::weak_ptr<FriendData> weak = row;
    // Each command pins its row for the length of the call: the call may clear the list.
    row->Delete.Subscribe([this, weak] {
        if (const auto pinned = weak.lock()) Delete(pinned->ID, pinned->Name.Value().value_or(""));
    });
    row->Connect.Subscribe([this, weak] {
        if (const auto pinned = weak.lock()) Connect(*pinned);
    });
    row->EditTag.Subscribe([this, weak] {
        if (const auto pinned = weak.lock()) EditTag(*pinned);
    });
    // Runs last because it sorts the list, which already contains this row.
    UpdateRow(*row, entry);
}

void UIFriendsController::UpdateRow(FriendData& row, const Model::FriendsModel::Entry& entry) {
    row.Room = entry.Room;
    row.Level.SetValue(entry.Level);
    row.Name.SetValue(entry.Name);
    if (!row.IsEditingTag.Value()) row.Tag.SetValue(entry.Tag);
    row.Online.SetValue(entry.Online);
    row.ClusterIcon.SetValue(ClusterFlag(*_config, entry.Room.Cluster()));
    row.RoomId.SetValue(RoomLabel(*_roomList, entry.Room));
    row.OfflineTime.SetValue(TimeUtils::ConvertSecondsToString(WholeSecondsSince(entry.LastOnline)));
    // While a tag is being edited the values still change but the order does not. Ending the edit
    // does not sort by itself: the order catches up with the next update of a row.
    if (!AnyRowEditing()) Model->Friends.Sort(&UIFriendsController::Precedes);
}

void UIFriendsController::RemoveRow(std::int32_t id) {
    if (const std::shared_ptr<FriendData> row = FindRow(id)) Model->Friends.Remove(row.get());
}

std::shared_ptr<UIFriendsController::FriendData> UIFriendsController::FindRow(std::int32_t id) const {
    for (int i = Model->Friends.Count() - 1; i >= 0; --i) {
        if (std::shared_ptr<FriendData> row = Model->Friends[i]; row && row->ID == id) return row;
    }
    return nullptr;
}

bool UIFriendsController::AnyRowEditing() const {
    for (int i = 0; i < Model->Friends.Count(); ++i) {
        if (const std::shared_ptr<FriendData> row = Model->Friends[i]; row && row->IsEditingTag.Value()) return true;
    }
    return false;
}

// Works as a toggle, with at most one row in editing. If A is being edited and B is tapped, A's
// flag is cleared with no packet sent, and A's next update puts the model's tag back over the
// typed text. B then starts editing, and a second tap on B sends its tag and ends the edit.
void UIFriendsController::EditTag(FriendData& row) {
    for (int i = 0; i < Model->Friends.Count(); ++i) {
        const std::shared_ptr<FriendData> other = Model->Friends[i];
        if (other && other.get() != &row) other->IsEditingTag.SetValue(false);
    }
    // Tested before the flag is flipped: a flag still set here means that this tap is the saving
    // one.
    if (row.IsEditingTag.Value()) Send(Net::RequestEditFriend(row.ID, row.Tag.Value().value_or("")));
    row.IsEditingTag.SetValue(!row.IsEditingTag.Value());
}

void UIFriendsController::Connect(const FriendData& row) {
    if (row.Room.Cluster() == Net::ClusterEnum::None) return;
    // The player is already in that room, so neither the connection nor the screen is touched.
    if (_room->ConnectedRoom.Value() == row.Room) return;
    // Stored before the disconnect, so that the wanted room is already known when the connection
    // drops.
    _roomList->RoomToConnect = row.Room;
    if (auto* network = Services::Find<Net::INetworkManager>()) network->Disconnect();
    _states->Back(StateSwitchFlagsEnum::None);
}

void UIFriendsController::Delete(std::int32_t id, const std::string& name) {
    // The handler captures the id and not the row, which a list update may remove while the
    // question is open.
    _confirmation->Data = Model::UIConfirmationRequest::OkCancel(Keys::Friends_titleDelete().Localized(), name,
                                                                 [this, id](Model::ConfirmationResultEnum result) {
                                                                     // The confirmation is left whatever the answer was;
                                                                     // the packet goes out for `Ok` alone.
                                                                     _states->Back(StateSwitchFlagsEnum::Simultaneous);
                                                                     if (result == Model::ConfirmationResultEnum::Ok)
                                                                         Send(Net::RequestRemoveFriend(id));
                                                                 });
    _states->Set<App::DeleteFriendConfirmationState>(StateSwitchFlagsEnum::Additive);
}

}  // namespace Mitosa::UI
