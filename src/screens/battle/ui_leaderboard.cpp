/*
 * Turns the room's data into a ranked list of players or the shares of the teams, and runs the
 * popup that offers a friend request. `OnModelSet` makes the rows once and lets the room type pick
 * the mode; while the screen is open, the mode decides whether the timer calls `UpdateList` or
 * `UpdateTeams`. A row keeps the player it shows, and clicks work from that between refreshes. The
 * popup's request goes through `_friendSend` and a confirmation state, whose answer reaches
 * `FriendAnswered`.
 */
#include "screens/battle/ui_leaderboard.h"

#include <algorithm>

#include "engine/base/frame_time.h"
#include "engine/base/services.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "foundation/rx/timers.h"
#include "foundation/util/big_number_formatter.h"
#include "foundation/util/color_utils.h"
#include "model/states.h"
#include "net/manager/network_manager_api.h"
#include "protocol/packets/out/friend_requests.h"

namespace Mitosa::UI {

namespace {

using ElementColorEnum = UILeaderboardModel::ElementColorEnum;

/// Puts a rectangle's pivot on a world point, through its anchored position so that layout keeps it there.
void PlaceAt(SceneObject& object, Vector3 world) {
    RectTransform* rect = RectTransform::Of(object);
    RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!parent) {
        object.SetWorldPosition(world);
        return;
    }
    const Vector2 local = parent->WorldToLocal(world);
    const Rect area = parent->GetRect();
    // An anchored position counts from the anchor's point in the parent, not from the parent's
    // pivot. With an area from (-100, -50) of size (200, 100) and an anchor at (0, 0), the local
    // point (30, 10) becomes (130, 60); with the anchor at (0.5, 0.5) it stays (30, 10).
    rect->SetAnchoredPosition(local - (area.Min() + rect->AnchorMin() * area.Size()));
}

}  // namespace

void UILeaderboardController::OnModelSet() {
    for (int i = 0; i < UILeaderboardModel::kRows; ++i) Model->FreeLeaders.Add()->LeaderProgress.SetValue(0.0f);
    // The list's click handler gets the row by reference for the length of the click: nothing holds the row.
    Model->FreeLeaders.OnClick = [this](PlayerData& row) { LeaderboardElementClick(row); };
    for (int team = 0; team < Model::RoomModel::kTeamCount; ++team) {
        const std::shared_ptr<UILeaderboardModel::TeamData> row = Model->TeamLeaders.Add();
        row->TeamId = team;
        row->TeamColorIndex.SetValue(team);
        row->Fill.SetValue(0.5f);
    }
    _room->ConnectedRoom
        .Subscribe([this](Net::RoomId room) {
            const ModeEnum mode = room.Type() == Net::RoomType::Team ? ModeEnum::Team : ModeEnum::Normal;
            Model->Mode.SetValue(static_cast<int>(mode));
        })
        .AddTo(Disposables);
    Model->ToggleVisibility.Subscribe([this] { Model->IsVisible.SetValue(!Model->IsVisible.Value()); })
        .AddTo(Disposables);
    Model->AddFriend.Subscribe([this] { AddFriend(); }).AddTo(Disposables);
}

void UILeaderboardController::OnAfterActivate() {
    _pointer->EagerSwipe()
        .Subscribe([this](const Model::SwipeData& swipe) { CloseLeaderboardBySwipe(swipe); })
        .AddTo(DeactivateDisposables);
    Model->Mode.AsObservable()
        .Subscribe([this](int mode) {
            const bool teams = mode == static_cast<int>(ModeEnum::Team);
            // Setting the slot stops the timer of the former mode, so the two refreshes do not run
            // side by side.
            _leaderboardUpdater.Set(
                Rx::Interval(teams ? kTeamsPeriod : kListPeriod, true).Subscribe([this, teams](std::int64_t) {
                    if (teams) {
                        UpdateTeams();
                    } else {
                        UpdateList();
                    }
                }));
        })
        .AddTo(DeactivateDisposables);
    // The slot itself stays usable for the next opening: closing only empties it.
    DeactivateDisposables.Add(MakeDisposable([this] { _leaderboardUpdater.Set({}); }));
}

// Works in two passes, since a row's progress needs the heaviest mass of the rows shown, which is
// known once all are filled. That mass starts at 1, so players of mass 0 do not cause a division
// by zero.
void UILeaderboardController::UpdateList() {
    const std::shared_ptr<Model::Player> me = _room->Player.Value();
    // A copy: the ranking pass may replace the list while the rows' bindings run.
    const std::vector<std::shared_ptr<Model::Player>> top = _room->PlayersSortedByMass;
    float heaviest = 1.0f;
    bool meShown = false;
    for (int i = 0; i < UILeaderboardModel::kRows; ++i) {
        const std::shared_ptr<PlayerData> row = Model->FreeLeaders[i];
        if (!row) continue;
        std::shared_ptr<const Model::Player> candidate =
            static_cast<std::size_t>(i) < top.size() ? top[static_cast<std::size_t>(i)] : nullptr;
        // The last row goes to the local player when no row above showed them: ranked 12th, they
        // stand below the first seven and the eighth player is left out. If they are among the
        // seven, the eighth keeps the row.
        if (i == UILeaderboardModel::kRows - 1 && me && !meShown) candidate = me;
        if (!candidate) {
            // Dropping the player releases the row's share of it, makes clicks on the row do
            // nothing and keeps the second pass away from it.
            row->Player = nullptr;
            row->Level.SetValue(0);
            row->IsEmpty.SetValue(true);
            row->NickName.SetValue(std::string());
            row->Name.SetValue(std::string());
            row->MassText.SetValue(std::string());
            continue;
        }
        if (candidate == me) meShown = true;
        ShowRow(*row, candidate, me);
        heaviest = std::max(heaviest, static_cast<float>(candidate->Mass));
    }
    for (int i = 0; i < UILeaderboardModel::kRows; ++i) {
        const std::shared_ptr<PlayerData> row = Model->FreeLeaders[i];
        // Masses of 400 and 100 give 1 and 0.25.
        if (row && row->Player) row->LeaderProgress.SetValue(static_cast<float>(row->Player->Mass) / heaviest);
    }
}

void UILeaderboardController::ShowRow(PlayerData& row, const std::shared_ptr<const Model::Player>& player,
                                      const std::shared_ptr<Model::Player>& me) {
    row.Player = player;
    row.IsEmpty.SetValue(false);
    row.Level.SetValue(player->Level);
    row.LevelColor.SetValue(Tools::ColorUtils::GetPlayerLevelColor(player->Level));
    // The bound is exclusive: at a mass of exactly 200 the text stays empty, at 201 it begins with
    // the separator.
    std::string mass =
        player->Mass > kShownMass ? std::string(kMassSeparator) + Tools::BigNumberFormatter::Format(player->Mass) : "";
    row.NickName.SetValue(player->LeaderboardName + mass);
    row.Name.SetValue(player->LeaderboardName);
    // Moved last, because the whole line above still needs the text.
    row.MassText.SetValue(std::move(mass));
    // The local player is tested first, so their own row is coloured as `Me` whatever the friends
    // list says.
    const ElementColorEnum colour = player == me                     ? ElementColorEnum::Me
                                    : _friends->IsFriend(player->Id) ? ElementColorEnum::Friend
                                                                     : ElementColorEnum::Other;
    row.ElementColor.SetValue(static_cast<int>(colour));
    // Ranks change between refreshes, so the popup is moved to the row that now holds its player.
    if (Model->IsAddFriendVisible.Value() && Model->AddFriendId.Value() == player->Id) {
        AdjustAddFriendButtonPosition(&row);
    }
}

void UILeaderboardController::UpdateTeams() {
    const auto& mass = _room->TeamMass;
    // The small constant keeps an empty room from dividing by zero.
    const float total = static_cast<float>(mass[0] + mass[1] + mass[2]) + 0.01f;
    const float shares[] = {static_cast<float>(mass[0]) / total, static_cast<float>(mass[1]) / total,
                            static_cast<float>(mass[2]) / total};
    for (int i = 0; i < Model->TeamLeaders.Count(); ++i) {
        const std::shared_ptr<UILeaderboardModel::TeamData> team = Model->TeamLeaders[i];
        if (!team || team->TeamId < 0 || team->TeamId >= Model::RoomModel::kTeamCount) continue;
        team->Fill.SetValue(shares[team->TeamId]);
        // Each arc starts where the one before ends. Masses of 50, 30 and 20 give shares of about
        // 0.5, 0.3 and 0.2, so team 1 starts at about -180 degrees and team 2 at about -288; team
        // 0 keeps its rotation of 0.
        if (team->TeamId == 1) team->Rotation.SetValue(-360.0f * shares[0]);
        if (team->TeamId == 2) team->Rotation.SetValue(-360.0f * (shares[0] + shares[1]));
    }
}

void UILeaderboardController::CloseLeaderboardBySwipe(const Model::SwipeData& swipe) {
    if (!Model->IsVisible.Value() || swipe.Direction != Model::SwipeDirection::Right) return;
    const Handle<SceneObject>& zone = Model->SwipeZoneRect.Value();
    const RectTransform* rect = zone ? RectTransform::Of(*zone) : nullptr;
    if (!rect) return;
    const Camera* camera = _cameras->UICamera ? _cameras->UICamera->GetComponent<Camera>() : nullptr;
    Vector2 local(0.0f);
    // The swipe's start decides, so one that begins outside the zone and ends in it hides nothing.
    if (!ScreenPointToLocal(*rect, swipe.Start, camera, local) || !rect->Contains(local)) return;
    Model->IsVisible.SetValue(false);
    Model->IsAddFriendVisible.SetValue(false);
}

void UILeaderboardController::LeaderboardElementClick(PlayerData& row) {
    if (!Model->IsVisible.Value()) {
        Model->IsAddFriendVisible.SetValue(false);
        return;
    }
    // The copy keeps the player alive for the rest of the click, even if a property change refills
    // the row.
    const std::shared_ptr<const Model::Player> player = row.Player;
    if (!player || player == _room->Player.Value()) return;
    // A second tap on the same row closes the popup. This comes before the friend test, so it also
    // works if the player has become a friend meanwhile.
    if (Model->IsAddFriendVisible.Value() && Model->AddFriendId.Value() == player->Id) {
        Model->IsAddFriendVisible.SetValue(false);
        return;
    }
    if (_friends->IsFriend(player->Id)) return;
    // The popup must be marked visible before it is placed: `AdjustAddFriendButtonPosition`
    // returns at once while it is hidden.
    Model->IsAddFriendVisible.SetValue(true);
    Model->IsAddFriendAddButtonVisible.SetValue(true);
    Model->AddFriendId.SetValue(player->Id);
    Model->AddFriendLevel.SetValue(row.Level.Value());
    Model->AddFriendLevelColor.SetValue(row.LevelColor.Value());
    AdjustAddFriendButtonPosition(&row);
    // A tap on another row moves the open popup there and starts the full time again.
    _addFriendButtonTimer = kAddFriendSeconds;
}

void UILeaderboardController::AdjustAddFriendButtonPosition(const PlayerData* row) {
    if (!Model->IsAddFriendVisible.Value()) return;
    if (!row) {
        Model->IsAddFriendVisible.SetValue(false);
        return;
    }
    const Handle<SceneObject>& popup = Model->AddFriendTransform.Value();
    const Handle<SceneObject>& anchor = row->AddFriendAnchor.Value();
    if (popup && anchor) PlaceAt(*popup, anchor->WorldPosition());
}

void UILeaderboardController::OnUpdate() {
    // While the popup is hidden the countdown rests; the next opening sets it afresh.
    if (!Model->IsAddFriendVisible.Value() || _addFriendButtonTimer <= 0.0f) return;
    _addFriendButtonTimer -= static_cast<float>(FrameTime::Current().UnscaledDeltaTime);
    if (_addFriendButtonTimer <= 0.0f) Model->IsAddFriendVisible.SetValue(false);
}

void UILeaderboardController::AddFriend() {
    Model->IsAddFriendVisible.SetValue(false);
    // Hiding the popup leaves the id in place, so it can still be read here.
    const std::int32_t id = Model->AddFriendId.Value();
    const auto& players = _room->PlayersSortedByMass;
    const auto found = std::find_if(players.begin(), players.end(),
                                    [id](const std::shared_ptr<Model::Player>& p) { return p && p->Id == id; });
    // The player has left the room since the popup opened.
    if (found == players.end()) return;
    const Model::Player& player = **found;
    _friendSend->Data = Model::FriendSendData{
        .UserId = player.Id, .Name = player.Name, .Level = player.Level, .ClanTag = player.ClanTag};
    // Data and callback are both set before the state switch, so they are ready when the
    // confirmation opens. The callback holds the id rather than the player, who may leave before
    // the answer.
    _friendSend->Callback = [this, id](Model::FriendSendResponseData answer) { FriendAnswered(id, answer); };
    _states->Set<App::FriendSendConfirmationState>(Core::StateSwitchFlagsEnum::Additive);
}

void UILeaderboardController::FriendAnswered(std::int32_t playerId, const Model::FriendSendResponseData& answer) {
    // A result of 0 sends nothing; any other sends the request with the answer's tag, provided a
    // network manager is registered.
    if (answer.Result == 0) return;
    if (auto* network = Services::Find<Net::INetworkManager>()) {
        network->SendPacket(Net::RequestAddFriend(playerId, answer.Tag, false));
    }
}

}  // namespace Mitosa::UI
