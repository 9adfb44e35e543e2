// The clan screen. The my-clan tab shows the player's clan with the leader's tools (edit the description,
// disband with a pending period that can be cancelled, dismiss a member) and the members' one (leave), or, for a
// player without a clan, the offer to found one and its form. The ratings tab lists the clans of a chosen rating
// and the details of a selected clan.
#pragma once

#include <cstdint>
#include <memory>

#include "binding/command_property.h"
#include "binding/list_element_data.h"
#include "binding/list_property.h"
#include "binding/properties.h"
#include "core/gamestate/game_state_model.h"
#include "foundation/rx/serial_disposable.h"
#include "model/account/account_info_model.h"
#include "model/account/clan_model.h"
#include "model/popups/confirmation_request.h"
#include "model/room/room_list_model.h"
#include "model/room/room_model.h"
#include "ui/localization/localized_string_property.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa::Model {
class GameConfigSingleton;
}

namespace Mitosa::UI {

class UIClanModel final : public UIBaseCanvasModel {
public:
    enum class TabEnum : std::int32_t { MyClan = 0, Ratings = 1 };
    enum class MyClanTabModeEnum : std::int32_t { Clan = 0, NoClan = 1, Create = 2 };
    enum class BottomButtonModeEnum : std::int32_t { Disband = 0, CancelDisband = 1, Leave = 2 };

    class MenuTabElementData final : public Binding::BaseListElementData {
    public:
        /// A `TabEnum` number.
        std::int32_t ID = 0;
        Core::Localization::Bindings::LocalizedStringProperty LocalizationKey;
        Binding::BoolProperty IsSelected;
        Binding::CommandProperty<> Click;

        REFLECT_TARGET(MenuTabElementData, (Binding::BaseListElementData), (LocalizationKey, IsSelected, Click), (), ())
    };

    class MemberElementData final : public Binding::BaseListElementData {
    public:
        std::int32_t ID = 0;
        Net::RoomId Room = Net::RoomId::Empty;
        Binding::BoolProperty IsLeader;
        Binding::BoolProperty IsMe;
        Binding::BoolProperty IsDismissVisible;
        /// Plain text: another player's name.
        Binding::StringProperty Name;
        Binding::IntProperty Level;
        Binding::BoolProperty Online;
        Binding::StringProperty OfflineTime;
        Binding::SpriteProperty ClusterIcon;
        Binding::StringProperty RoomId;
        Binding::CommandProperty<> Connect;
        Binding::CommandProperty<> Dismiss;

        REFLECT_TARGET(MemberElementData, (Binding::BaseListElementData),
                       (IsLeader, IsMe, IsDismissVisible, Name, Level, Online, OfflineTime, ClusterIcon, RoomId,
                        Connect, Dismiss),
                       (), ())
    };

    class ClanRatingElementData final : public Binding::BaseListElementData {
    public:
        /// The clan's id.
        std::int32_t ID = 0;
        Binding::IntProperty Place;
        /// Plain text, as the clans chose them.
        Binding::StringProperty Tag;
        Binding::StringProperty Name;
        Binding::StringProperty ScoreText;
        Binding::BoolProperty IsSelected;
        Binding::CommandProperty<> Select;

        REFLECT_TARGET(ClanRatingElementData, (Binding::BaseListElementData),
                       (Place, Tag, Name, ScoreText, IsSelected, Select), (), ())
    };

    class ClanRatingDetailMemberElementData final : public Binding::BaseListElementData {
    public:
        Binding::BoolProperty IsLeader;
        Binding::BoolProperty Online;
        Binding::IntProperty Level;
        Binding::StringProperty Name;

        REFLECT_TARGET(ClanRatingDetailMemberElementData, (Binding::BaseListElementData),
                       (IsLeader, Online, Level, Name), (), ())
    };

    /// A `TabEnum` number.
    Binding::IntProperty Tab;
    Binding::ListProperty<MenuTabElementData> MenuTabs;
    /// A `MyClanTabModeEnum` number.
    Binding::IntProperty MyClanTabMode;

    Binding::StringProperty Tag;
    Binding::StringProperty Name;
    Binding::StringProperty Description;
    Binding::CommandProperty<> EditDescription;
    Binding::CommandProperty<> SubmitDescription;
    Binding::BoolProperty IsEditingDescription;
    Binding::StringProperty MembersCountText;
    Binding::IntProperty PowerPlaceText;
    Binding::StringProperty ScoreText;
    Binding::BoolProperty IsDisbandActive;
    Binding::StringProperty DisbandTimerText;
    /// A `BottomButtonModeEnum` number.
    Binding::IntProperty BottomButtonMode;
    Binding::CommandProperty<> Disband;
    Binding::CommandProperty<> CancelDisband;
    Binding::CommandProperty<> Leave;

    Binding::StringProperty CreateTag;
    Binding::StringProperty CreateName;
    Binding::StringProperty CreateDesc;
    Binding::BoolProperty IsCreateTagWarn;
    Binding::BoolProperty IsCreateNameWarn;
    Binding::BoolProperty IsCreateDescWarn;
    Binding::CommandProperty<> CreateFirst;
    Binding::CommandProperty<> CreateSecond;

    Binding::ListProperty<MemberElementData> Members;

    Binding::StringProperty RatingsDetailTag;
    Binding::StringProperty RatingsDetailName;
    Binding::StringProperty RatingsDetailPowerPlaceText;
    Binding::StringProperty RatingsDetailScoreText;
    Binding::StringProperty RatingsDetailMembersText;
    Binding::ListProperty<ClanRatingDetailMemberElementData> RatingsDetailMemberList;
    Binding::ListProperty<ClanRatingElementData> ClanRatings;
    /// A rating kind's number (power 0, weekly 1, monthly 2), written by the view's selector.
    Binding::IntProperty ClanRatingsMode{1};
    /// The selector's buttons: each writes its rating kind into `ClanRatingsMode`.
    Binding::CommandIntProperty PickRatingsMode;

    UILayerEnum Layer() const override { return UILayerEnum::Common; }

    REFLECT_TARGET(UIClanModel, (UIBaseCanvasModel),
                   (Tab, MenuTabs, MyClanTabMode, Tag, Name, Description, EditDescription, SubmitDescription,
                    IsEditingDescription, MembersCountText, PowerPlaceText, ScoreText, IsDisbandActive,
                    DisbandTimerText, BottomButtonMode, Disband, CancelDisband, Leave, CreateTag, CreateName,
                    CreateDesc, IsCreateTagWarn, IsCreateNameWarn, IsCreateDescWarn, CreateFirst, CreateSecond, Members,
                    RatingsDetailTag, RatingsDetailName, RatingsDetailPowerPlaceText, RatingsDetailScoreText,
                    RatingsDetailMembersText, RatingsDetailMemberList, ClanRatings, ClanRatingsMode, PickRatingsMode),
                   (), ())
};

/// Everything shown comes from `ClanModel`, which the server's clan packets fill; the screen asks for it with
/// request packets while it is open (the own clan every `kPollSeconds`). The member rows are sorted once at the
/// end of a frame in which members were added or replaced; rows and their commands hold themselves weakly, so
/// that only the lists own them. Leader-only commands pressed by a member do nothing.
class UIClanController final : public UIBaseController<UIClanModel> {
public:
    using MemberElementData = UIClanModel::MemberElementData;
    using ClanRatingElementData = UIClanModel::ClanRatingElementData;
    using TabEnum = UIClanModel::TabEnum;
    using MyClanTabModeEnum = UIClanModel::MyClanTabModeEnum;
    using BottomButtonModeEnum = UIClanModel::BottomButtonModeEnum;

    static constexpr double kPollSeconds = 10.0;
    /// After a dismissal the clan is asked for again this much later.
    static constexpr double kRefetchAfterDismissSeconds = 2.0;

    static bool Precedes(const MemberElementData& left, const MemberElementData& right);

    bool IsOwner() const;
    void OnUpdate() override;

protected:
    void OnModelSet() override;
    void OnAfterActivate() override;
    void OnAfterDeactivate() override;

private:
    void BindMyClan(Rx::CompositeDisposable& disposables);
    void BindMembers(Rx::CompositeDisposable& disposables);
    void BindRatings(Rx::CompositeDisposable& disposables);
    void RequestOwnClan();
    void ShowControls(std::int32_t leaderId, DateTime disbandTime);
    void ShowMembersCount();
    void ShowCreateError(Net::ClanCreateResultPacket::ErrorEnum error);

    void EditDescription();
    void SubmitDescription();
    void Disband();
    void CancelDisband();
    void Leave();
    void CreateFirst();
    void CreateSecond();
    /// Asks in the confirmation popup over `state` and runs `onOk` after a yes.
    void Confirm(Core::TypeToken state, std::string title, std::string message, std::function<void()> onOk);

    void AddMember(const Model::ClanModel::MemberEntry& entry);
    void UpdateMember(MemberElementData& row, const Model::ClanModel::MemberEntry& entry);
    std::shared_ptr<MemberElementData> FindMember(std::int32_t id) const;
    void Dismiss(std::int32_t id, const std::string& name);
    void Connect(const MemberElementData& row);

    void AddRating(std::size_t index, const Model::ClanModel::RatingEntry& entry);
    void UpdateRating(ClanRatingElementData& row, const Model::ClanModel::RatingEntry& entry);
    void SelectRating(std::int32_t clanId);
    void ResetDetails();
    void ShowDetails(const Model::ClanModel::ClanDetailedInfo& details);

    Injected<Core::IGameStateModel> _states;
    Injected<Model::AccountInfoModel> _account;
    Injected<Model::ClanModel> _clan;
    Injected<Model::RoomModel> _room;
    Injected<Model::RoomListModel> _roomList;
    Injected<Model::ConfirmationContext> _confirmation;
    const Model::GameConfigSingleton* _config = nullptr;
    /// Members were added or replaced in this frame: the list is sorted once at its end.
    bool _sortMembers = false;
    /// The request after a dismissal; not tied to the screen's opening.
    Rx::SerialDisposable _refetch;

    REFLECT_INJECTABLE(UIClanController, (UIBaseController<UIClanModel>), (), (),
                       (_states, _account, _clan, _room, _roomList, _confirmation))
};

}  // namespace Mitosa::UI
