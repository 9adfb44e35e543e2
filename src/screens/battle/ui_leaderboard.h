// The battle's leaderboard: the eight heaviest players, or in team rooms the teams' shares of the mass as a ring,
// with a small popup that offers to befriend the player of a tapped row.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "binding/command_property.h"
#include "binding/list_element_data.h"
#include "binding/list_property.h"
#include "binding/properties.h"
#include "core/gamestate/game_state_model.h"
#include "foundation/rx/serial_disposable.h"
#include "model/account/friends_model.h"
#include "model/facades/pointer_input.h"
#include "model/popups/social_popups.h"
#include "model/room/camera_models.h"
#include "model/room/room_model.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa::UI {

class UILeaderboardModel final : public UIBaseCanvasModel {
public:
    enum class ModeEnum : std::int32_t { Normal = 0, Team = 1 };
    enum class TeamColorEnum : std::int32_t { Red = 0, Green = 1, Blue = 2 };
    enum class ElementColorEnum : std::int32_t { Other = 0, Me = 1, Friend = 2 };

    static constexpr int kRows = 8;

    class PlayerData final : public Binding::BaseListElementData {
    public:
        /// Shared with the room while the row shows it, so a player who has just left stays readable until the
        /// next refresh; none on an empty row.
        std::shared_ptr<const Model::Player> Player;
        /// Where the add-friend popup stands beside this row.
        Binding::TransformProperty AddFriendAnchor;
        Binding::IntProperty Level{0};
        Binding::ColorProperty LevelColor;
        /// Markup: `PlayerNameUtils` shields the player's own text. The whole line: the name, and " - " and the
        /// mass for a heavy player.
        Binding::StringProperty NickName{""};
        /// The line in its two parts, which the row shows apart so that a long name gives way to the mass.
        Binding::StringProperty Name{""};
        Binding::StringProperty MassText{""};
        /// The row's mass over the heaviest shown, 0 to 1.
        Binding::FloatProperty LeaderProgress{0.0f};
        Binding::BoolProperty IsEmpty{true};
        /// An `ElementColorEnum` number.
        Binding::IntProperty ElementColor{0};

        REFLECT_TARGET(PlayerData, (Binding::BaseListElementData),
                       (AddFriendAnchor, Level, LevelColor, NickName, Name, MassText, LeaderProgress, IsEmpty,
                        ElementColor),
                       (), ())
    };

    class TeamData final : public Binding::BaseListElementData {
    public:
        int TeamId = 0;
        /// A `TeamColorEnum` number, equal to the team.
        Binding::IntProperty TeamColorIndex{0};
        /// The team's share of the ring, 0 to 1.
        Binding::FloatProperty Fill{0.5f};
        /// Where the team's arc starts, in degrees; negative turns clockwise.
        Binding::FloatProperty Rotation{0.0f};

        REFLECT_TARGET(TeamData, (Binding::BaseListElementData), (TeamColorIndex, Fill, Rotation), (), ())
    };

    /// Where a swipe to the right hides the leaderboard.
    Binding::TransformProperty SwipeZoneRect;
    /// A `ModeEnum` number.
    Binding::IntProperty Mode{0};
    Binding::CommandProperty<> ToggleVisibility;
    Binding::BoolProperty IsVisible{true};
    Binding::ListProperty<PlayerData> FreeLeaders;
    Binding::ListProperty<TeamData> TeamLeaders;

    Binding::BoolProperty IsAddFriendVisible{false};
    Binding::BoolProperty IsAddFriendAddButtonVisible;
    Binding::IntProperty AddFriendLevel;
    Binding::ColorProperty AddFriendLevelColor;
    /// The player the popup offers.
    Binding::IntProperty AddFriendId;
    Binding::TransformProperty AddFriendTransform;
    Binding::CommandProperty<> AddFriend;

    UILayerEnum Layer() const override { return UILayerEnum::Common; }

    REFLECT_TARGET(UILeaderboardModel, (UIBaseCanvasModel),
                   (SwipeZoneRect, Mode, ToggleVisibility, IsVisible, FreeLeaders, TeamLeaders, IsAddFriendVisible,
                    IsAddFriendAddButtonVisible, AddFriendLevel, AddFriendLevelColor, AddFriendId, AddFriendTransform,
                    AddFriend),
                   (), ())
};

/// The rows are made once and refreshed while the screen is open: every second, or every 0.2 s as a team ring.
/// The eight rows hold the heaviest players, the last one the local player when the first seven do not. A tap on
/// another player's row, not yet a friend, opens the add-friend popup beside it for 3 s; its button asks in the
/// friend-send popup and sends the request on a yes. A swipe to the right over the leaderboard hides it, and the
/// toggle shows it again; that choice outlasts the screen's closing.
class UILeaderboardController final : public UIBaseController<UILeaderboardModel> {
public:
    using PlayerData = UILeaderboardModel::PlayerData;
    using ModeEnum = UILeaderboardModel::ModeEnum;

    static constexpr double kListPeriod = 1.0;
    static constexpr double kTeamsPeriod = 0.2;
    static constexpr float kAddFriendSeconds = 3.0f;
    /// Heavier players show their mass beside the name.
    static constexpr std::int64_t kShownMass = 200;
    static constexpr std::string_view kMassSeparator = " - ";

    void CloseLeaderboardBySwipe(const Model::SwipeData& swipe);
    void LeaderboardElementClick(PlayerData& row);
    /// Keeps the popup beside `row`; with no row it hides the popup. Nothing while the popup is hidden.
    void AdjustAddFriendButtonPosition(const PlayerData* row);
    void AddFriend();
    void UpdateList();
    void UpdateTeams();
    void OnUpdate() override;

protected:
    void OnModelSet() override;
    void OnAfterActivate() override;

private:
    void ShowRow(PlayerData& row, const std::shared_ptr<const Model::Player>& player,
                 const std::shared_ptr<Model::Player>& me);
    void FriendAnswered(std::int32_t playerId, const Model::FriendSendResponseData& answer);

    Injected<Core::IGameStateModel> _states;
    Injected<Model::RoomModel> _room;
    Injected<Model::FriendsModel> _friends;
    Injected<Model::IPointerInput> _pointer;
    Injected<Model::CameraModel> _cameras;
    Injected<Model::FriendSendContext> _friendSend;
    /// The running refresh timer; a new one stops the one before.
    Rx::SerialDisposable _leaderboardUpdater;
    float _addFriendButtonTimer = 0.0f;

    REFLECT_INJECTABLE(UILeaderboardController, (UIBaseController<UILeaderboardModel>), (), (),
                       (_states, _room, _friends, _pointer, _cameras, _friendSend))
};

}  // namespace Mitosa::UI
