/*
 * Keeps the clan screen in step with the clan model and turns the screen's commands into packets.
 * OnModelSet builds the tabs and wires what does not depend on an opening, while OnAfterActivate
 * binds the own clan, its members and the ratings each time. Most commands change nothing on the
 * screen themselves: they send a packet, and the screen follows when the clan model's values
 * change. Member rows are found by id, because they get sorted, while rating rows mirror the
 * model's list index for index. Actions that need a question first go through Confirm.
 */
#include "screens/clan/ui_clan.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/base/text.h"
#include "foundation/rx/operators/combine.h"
#include "foundation/rx/timers.h"
#include "foundation/util/big_number_formatter.h"
#include "foundation/util/number_utils.h"
#include "model/config/game_config.h"
#include "model/skins/player_name_utils.h"
#include "model/states.h"
#include "net/manager/network_manager_api.h"
#include "protocol/packets/out/clan_requests.h"
#include "screens/friends/social_rows.h"
#include "ui/localization/localization_keys.h"
#include "ui/localization/time_strings.h"

namespace Mitosa::UI {
namespace {

using Keys = Localization::LocalizationKeys::UI;
using Core::StateSwitchFlagsEnum;
using ErrorEnum = Net::ClanCreateResultPacket::ErrorEnum;

void Send(const Net::INetOutPacket& packet) {
    // A missing network manager makes this a silent no-op, so callers need no check of their own.
    if (auto* network = Services::Find<Net::INetworkManager>()) network->SendPacket(packet);
}

// The bound mode and tab properties hold plain ints; this keeps the enum conversions in one place.
template <class E>
int Number(E value) {
    return static_cast<int>(value);
}

LocalizedString UIKey(const Core::Localization::LocalizationKey& key) {
    return LocalizedString{.TableReference = key.TableName, .TableEntryReference = key.Key, .Arguments = {}};
}

}  // namespace

// The order for sorting the member rows, taken from their displayed values. A name not yet set
// compares as an empty one.
bool UIClanController::Precedes(const MemberElementData& left, const MemberElementData& right) {
    return PrecedesInSocialList(left.Online.Value(), left.Level.Value(), left.Name.Value().value_or(""),
                                right.Online.Value(), right.Level.Value(), right.Name.Value().value_or(""));
}

// Compared afresh on every call, so a change of leader counts from the next check on. Nothing is
// cached that would need an update.
bool UIClanController::IsOwner() const {
    return _clan->LeaderId.Value() == _account->PlayerId.Value();
}

void UIClanController::OnModelSet() {
    // UpdateMember dereferences this pointer for the cluster icon, so it must be set before the
    // first member row is built.
    _config = &Model::GameConfigSingleton::Instance();
    Model->Close.Subscribe([this] { _states->Back(StateSwitchFlagsEnum::Simultaneous); }).AddTo(Disposables);
    const std::pair<TabEnum, Core::Localization::LocalizationKey> tabs[] = {
        {TabEnum::MyClan, Keys::Clan_Tab_textMyclan()},
        {TabEnum::Ratings, Keys::Clan_Tab_textRatings()},
    };
    for (const auto& [id, key] : tabs) {
        const std::shared_ptr<UIClanModel::MenuTabElementData> tab = Model->MenuTabs.Add();
        tab->ID = Number(id);
        tab->LocalizationKey.SetValue(UIKey(key));
        // The number is captured by value, since the local array behind id is gone by the time of
        // a tap. The click only sets Tab; marking the selected tab is left to the subscription in
        // BindMyClan.
        tab->Click.Subscribe([this, tabId = Number(id)] { Model->Tab.SetValue(tabId); });
    }
    // Only stores the mode. The request for that rating is sent by the subscription in
    // BindRatings, so every way of changing the mode leads to it.
    Model->PickRatingsMode.Subscribe([this](int mode) { Model->ClanRatingsMode.SetValue(mode); }).AddTo(Disposables);
}

void UIClanController::OnAfterActivate() {
    // These run at every activation, so their subscriptions go into DeactivateDisposables and not
    // into Disposables, where they would pile up from one opening to the next.
    BindMyClan(DeactivateDisposables);
    BindMembers(DeactivateDisposables);
    BindRatings(DeactivateDisposables);
}

void UIClanController::OnAfterDeactivate() {
    Model->Members.Clear();
    Model->ClanRatings.Clear();
    Model->RatingsDetailMemberList.Clear();
    // Drops a sort still waiting, as the rows it was meant for have just been cleared.
    _sortMembers = false;
}

void UIClanController::OnUpdate() {
    // Reads and resets the flag in one step. Ten members added between two updates therefore cost
    // one sort, not ten.
    if (!std::exchange(_sortMembers, false)) return;
    Model->Members.Sort(&UIClanController::Precedes);
}

void UIClanController::RequestOwnClan() {
    // Without a clan there is no id to ask for, so a tick of the poll sends nothing.
    if (_clan->HasClan().Value()) Send(Net::RequestClanInfoPacket(_clan->ClanId.Value()));
}

void UIClanController::BindMyClan(Rx::CompositeDisposable& disposables) {
    // The poll does not look at the selected tab, so the own clan is also refreshed while the
    // ratings are shown.
    Rx::Interval(kPollSeconds, true, TimeKind::Unscaled)
        .Subscribe([this](std::int64_t) { RequestOwnClan(); })
        .AddTo(disposables);
    // This writes the same mode as CreateFirst does. When a clan appears while the creation form
    // is open, the form gives way to the clan page.
    _clan->HasClan()
        .AsObservable()
        .Subscribe([this](bool hasClan) {
            Model->MyClanTabMode.SetValue(Number(hasClan ? MyClanTabModeEnum::Clan : MyClanTabModeEnum::NoClan));
        })
        .AddTo(disposables);
    Model->Tab.AsObservable()
        .Subscribe([this](int tab) {
            // Walks all the tabs, so the one selected before is unmarked in the same pass.
            for (int i = 0; i < Model->MenuTabs.Count(); ++i) {
                if (const auto row = Model->MenuTabs[i]) row->IsSelected.SetValue(row->ID == tab);
            }
        })
        .AddTo(disposables);

    Model->EditDescription.Subscribe([this] { EditDescription(); }).AddTo(disposables);
    Model->SubmitDescription.Subscribe([this] { SubmitDescription(); }).AddTo(disposables);
    Model->Disband.Subscribe([this] { Disband(); }).AddTo(disposables);
    Model->CancelDisband.Subscribe([this] { CancelDisband(); }).AddTo(disposables);
    Model->Leave.Subscribe([this] { Leave(); }).AddTo(disposables);
    Model->CreateFirst.Subscribe([this] { CreateFirst(); }).AddTo(disposables);
    Model->CreateSecond.Subscribe([this] { CreateSecond(); }).AddTo(disposables);
    _clan->ClanCreateError.Subscribe([this](ErrorEnum error) { ShowCreateError(error); }).AddTo(disposables);

    // The bottom button depends on both the leader and the disband time, so a change of either one
    // has to redraw the controls.
    Rx::CombineLatest(_clan->LeaderId.AsObservable(), _clan->DisbandTime.AsObservable(),
                      [](std::int32_t leader, DateTime disband) { return std::make_pair(leader, disband); })
        .Subscribe([this](const std::pair<std::int32_t, DateTime>& both) { ShowControls(both.first, both.second); })
        .AddTo(disposables);

    _clan->ShortName.Subscribe([this](const std::string& text) { Model->Tag.SetValue(text); }).AddTo(disposables);
    _clan->LongName.Subscribe([this](const std::string& text) { Model->Name.SetValue(text); }).AddTo(disposables);
    _clan->Description.Subscribe([this](const std::string& text) { Model->Description.SetValue(text); })
        .AddTo(disposables);
    _clan->PowerPlace.Subscribe([this](std::int32_t place) { Model->PowerPlaceText.SetValue(place); })
        .AddTo(disposables);
    _clan->Score
        .Subscribe([this](std::int64_t score) { Model->ScoreText.SetValue(Tools::NumberUtils::FormatBigExp(score)); })
        .AddTo(disposables);
    // The label joins the limit with the current count, so a change of the limit, a change of the
    // count and a reset of the list each rebuild it.
    _clan->MaxMembers.Subscribe([this](std::int32_t) { ShowMembersCount(); }).AddTo(disposables);
    _clan->Members.ObserveCountChanged().Subscribe([this](std::size_t) { ShowMembersCount(); }).AddTo(disposables);
    _clan->Members.ObserveReset().Subscribe([this] { ShowMembersCount(); }).AddTo(disposables);
}

void UIClanController::ShowMembersCount() {
    // With 12 members and a limit of 50 this reads "12 / 50".
    Model->MembersCountText.SetValue(fmt::format("{} / {}", _clan->Members.Count(), _clan->MaxMembers.Value()));
}

void UIClanController::ShowControls(std::int32_t leaderId, DateTime disbandTime) {
    // DateTime::MinValue stands for no disbanding under way. The owner is then offered Disband and
    // everyone else Leave, and the timer text is emptied so that no old countdown remains.
    if (disbandTime == DateTime::MinValue) {
        Model->IsDisbandActive.SetValue(false);
        Model->DisbandTimerText.SetValue(std::string());
        Model->BottomButtonMode.SetValue(
            Number(IsOwner() ? BottomButtonModeEnum::Disband : BottomButtonModeEnum::Leave));
        return;
    }
    Model->IsDisbandActive.SetValue(true);
    Model->DisbandTimerText.SetValue(TimeUtils::ConvertSecondsToString(WholeSecondsUntil(disbandTime)));
    // During a disbanding the leader's button changes to CancelDisband, while the other members
    // can still leave.
    const bool leader = leaderId == _account->PlayerId.Value();
    Model->BottomButtonMode.SetValue(
        Number(leader ? BottomButtonModeEnum::CancelDisband : BottomButtonModeEnum::Leave));
}

// Sets all three marks on every error, so the marks of the attempt before go away:
// ERROR_WRONG_NAME followed by ERROR_TAG_BUSY leaves only the tag marked. ERROR_UNKNOWN cannot be
// tied to one field and marks all three.
void UIClanController::ShowCreateError(ErrorEnum error) {
    Model->IsCreateDescWarn.SetValue(error == ErrorEnum::ERROR_UNKNOWN);
    Model->IsCreateTagWarn.SetValue(error == ErrorEnum::ERROR_TAG_BUSY || error == ErrorEnum::ERROR_WRONG_TAG ||
                                    error == ErrorEnum::ERROR_UNKNOWN);
    Model->IsCreateNameWarn.SetValue(error == ErrorEnum::ERROR_WRONG_NAME || error == ErrorEnum::ERROR_UNKNOWN);
}

void UIClanController::EditDescription() {
    // Checked here as well as in SubmitDescription, so neither step relies on the screen hiding
    // its button from other members.
    if (!IsOwner()) return;
    Model->IsEditingDescription.SetValue(true);
}

void UIClanController::SubmitDescription() {
    if (!IsOwner()) return;
    Model->IsEditingDescription.SetValue(false);
    // A description never set is sent as an empty one. Trimming affects the packet only: "  hi "
    // goes out as "hi", while the property keeps the text as typed.
    const std::string text = Model->Description.Value().value_or(std::string());
    Send(Net::RequestEditClan(Net::RequestEditClan::FIELD_DESC, std::string(Trim(text))));
}

// Asks a question in the given state and runs onOk only if the answer is Ok; any other result just
// closes it. The request is stored before the state is switched, so that it is in place when the
// popup opens.
void UIClanController::Confirm(Core::TypeToken state, std::string title, std::string message,
                               std::function<void()> onOk) {
    _confirmation->Data = Model::UIConfirmationRequest::OkCancel(
        std::move(title), std::move(message), [this, onOk = std::move(onOk)](Model::ConfirmationResultEnum result) {
            // A copy: going back may let the next request replace this callback.
            const std::function<void()> action = onOk;
            // Going back comes before the action, so whatever the action does happens with the
            // question already dismissed.
            _states->Back(StateSwitchFlagsEnum::Simultaneous);
            if (result == Model::ConfirmationResultEnum::Ok && action) action();
        });
    _states->Set(state, StateSwitchFlagsEnum::Additive);
}

void UIClanController::Disband() {
    if (!IsOwner()) return;
    // The localized text is passed as the message, with the title left empty. The callback
    // captures nothing, so it does not depend on this controller.
    Confirm(Core::TypeToken::Of<App::CommonConfirmationState>(), std::string(),
            Keys::Popup_DisbandClan_title().Localized(), [] { Send(Net::RequestDisbandClanPacket()); });
}

void UIClanController::CancelDisband() {
    // Sent at once, without a question, unlike Disband.
    if (!IsOwner()) return;
    Send(Net::CancelClanDisbandPacket());
}

void UIClanController::Leave() {
    // Open to any member, so there is no owner check; the question is the only step before the
    // packet.
    Confirm(Core::TypeToken::Of<App::CommonConfirmationState>(), std::string(),
            Keys::Popup_LeaveClan_title().Localized(), [] { Send(Net::RequestLeaveClan()); });
}

// Opens the creation form. Fields and marks are reset before the mode changes, so the form never
// appears with leftovers of an earlier attempt.
void UIClanController::CreateFirst() {
    Model->CreateName.SetValue(std::string());
    Model->CreateTag.SetValue(std::string());
    Model->CreateDesc.SetValue(std::string());
    Model->IsCreateTagWarn.SetValue(false);
    Model->IsCreateNameWarn.SetValue(false);
    Model->IsCreateDescWarn.SetValue(false);
    Model->MyClanTabMode.SetValue(Number(MyClanTabModeEnum::Create));
}

void UIClanController::CreateSecond() {
    // Fields never filled in are sent as empty strings. The form stays as it is; a refusal comes
    // back through ClanCreateError, and success shows through HasClan.
    Send(Net::RequestCreateClan(Model->CreateName.Value().value_or(""), Model->CreateTag.Value().value_or(""),
                                Model->CreateDesc.Value().value_or("")));
}

void UIClanController::BindMembers(Rx::CompositeDisposable& disposables) {
    Model->Members.Clear();
    // Members already in the model get their rows here, and the subscriptions below carry on with
    // later changes. The clearing above keeps a repeated binding from doubling the rows.
    for (const auto& [id, entry] : _clan->Members) AddMember(entry);
    // The rows of the opening keep the clan's order until something changes.
    _sortMembers = false;
    _clan->Members.ObserveAdd()
        .Subscribe([this](const auto& added) {
            AddMember(added.Value);
            // Only marks the need; OnUpdate does the sorting. Sorting here would repeat the work
            // for every member of a list that arrives one by one.
            _sortMembers = true;
        })
        .AddTo(disposables);
    _clan->Members.ObserveReplace()
        .Subscribe([this](const auto& replaced) {
            // A replacement for an id without a row is ignored, not added. The new values may
            // change online state, level or name, all of which decide the order, hence the sort.
            if (const auto row = FindMember(replaced.Key)) UpdateMember(*row, replaced.NewValue);
            _sortMembers = true;
        })
        .AddTo(disposables);
    _clan->Members.ObserveRemove()
        .Subscribe([this](const auto& removed) {
            // No sort is asked for, since taking a row out leaves the others in their order.
            if (const auto row = FindMember(removed.Key)) Model->Members.Remove(row.get());
        })
        .AddTo(disposables);
    _clan->Members.ObserveReset().Subscribe([this] { Model->Members.Clear(); }).AddTo(disposables);
}

void UIClanController::AddMember(const Model::ClanModel::MemberEntry& entry) {
    const std::shared_ptr<MemberElementData> row = Model->Members.Add();
    // The id and IsMe are set only here and stay fixed for the life of the row. They must precede
    // UpdateMember, which reads IsMe to decide whether the row can be dismissed.
    row->ID = entry.ID;
    row->IsMe.SetValue(entry.IsMe);
    // The handlers belong to the row, so they hold it weakly; a strong pointer would be a cycle
    // that keeps removed rows alive.
    const std::weak_ptr<MemberElementData> weak = row;
    // Each command pins its row for the length of the call: the call may empty the list.
    row->Dismiss.Subscribe([this, weak] {
        if (const auto pinned = weak.lock()) Dismiss(pinned->ID, pinned->Name.Value().value_or(""));
    });
    row->Connect.Subscribe([this, weak] {
        if (const auto pinned = weak.lock()) Connect(*pinned);
    });
    UpdateMember(*row, entry);
}

// Writes everything that may change about a member, and serves both new rows and replaced entries.
void UIClanController::UpdateMember(MemberElementData& row, const Model::ClanModel::MemberEntry& entry) {
    row.Room = entry.Room;
    row.IsLeader.SetValue(entry.IsLeader);
    row.Online.SetValue(entry.Online);
    row.Level.SetValue(entry.Level);
    row.Name.SetValue(entry.Nick);
    // Only the owner sees the button, and never on their own row.
    row.IsDismissVisible.SetValue(IsOwner() && !row.IsMe.Value());
    row.OfflineTime.SetValue(TimeUtils::ConvertSecondsToString(WholeSecondsSince(entry.LastOnline)));
    row.ClusterIcon.SetValue(ClusterFlag(*_config, entry.Room.Cluster()));
    row.RoomId.SetValue(RoomLabel(*_roomList, entry.Room));
}

// Searches by id because sorting breaks any link between a row's position and the clan's order.
// Returns null when there is no such row.
std::shared_ptr<UIClanController::MemberElementData> UIClanController::FindMember(std::int32_t id) const {
    for (int i = Model->Members.Count() - 1; i >= 0; --i) {
        if (std::shared_ptr<MemberElementData> row = Model->Members[i]; row && row->ID == id) return row;
    }
    return nullptr;
}

void UIClanController::Dismiss(std::int32_t id, const std::string& name) {
    // Takes the id and not the row, because the row may be gone by the time the question is
    // answered. The name serves as the message under the title.
    Confirm(Core::TypeToken::Of<App::DeleteFriendConfirmationState>(),
            Keys::Popup_DismissClanMember_title().Localized(), name, [this, id] {
                Send(Net::RequestRemoveClanMember(id));
                _clan->MemberDismissed(id);
                // Asks for the clan again after a delay, so the list ends up with what the server
                // reports after the removal. The timer is kept in _refetch, apart from the
                // subscriptions of the opening.
                _refetch.Set(Rx::Timer(kRefetchAfterDismissSeconds, TimeKind::Unscaled).Subscribe([this](std::int64_t) {
                    RequestOwnClan();
                }));
            });
}

void UIClanController::Connect(const MemberElementData& row) {
    // Nothing happens for the player's own row, for a room without a cluster or, below, for the
    // room already joined; leaving the current game would gain nothing.
    if (row.IsMe.Value() || row.Room.Cluster() == Net::ClusterEnum::None) return;
    if (_room->ConnectedRoom.Value() == row.Room) return;
    // The target is stored before the disconnect, so it is already there for whatever reacts to
    // the connection ending.
    _roomList->RoomToConnect = row.Room;
    if (auto* network = Services::Find<Net::INetworkManager>()) network->Disconnect();
    _states->Back(StateSwitchFlagsEnum::None);
}

void UIClanController::BindRatings(Rx::CompositeDisposable& disposables) {
    // Starts each opening with placeholders, before the subscription to ClanDetails at the end can
    // fill them.
    ResetDetails();
    Model->ClanRatingsMode.AsObservable()
        .Subscribe([this](int mode) {
            // The mode is a plain int from the screen, so it is checked before the cast: one below
            // POWER or one above MONTHLY is logged and no packet goes out.
            if (mode < Number(Net::ClanRatingsTypeEnum::POWER) || mode > Number(Net::ClanRatingsTypeEnum::MONTHLY)) {
                Log::Warning("Clan rating {} is not a rating kind; nothing is asked for", mode);
                return;
            }
            Send(Net::RequestClanRatingsPacket(static_cast<Net::ClanRatingsTypeEnum>(mode), _clan->ClanId.Value()));
        })
        .AddTo(disposables);
    Model->ClanRatings.Clear();
    // Rows are added in the model's order and never sorted, which is what lets the handlers below
    // work by index alone.
    for (std::size_t i = 0; i < _clan->Ratings.Count(); ++i) AddRating(i, _clan->Ratings[i]);
    _clan->Ratings.ObserveAdd()
        .Subscribe([this](const auto& added) { AddRating(added.Index, added.Value); })
        .AddTo(disposables);
    _clan->Ratings.ObserveRemove()
        .Subscribe([this](const auto& removed) {
            // An index past the last row is skipped, as with a replacement, so a mismatch between
            // the two lists never reads outside the rows.
            if (removed.Index < static_cast<std::size_t>(Model->ClanRatings.Count())) {
                Model->ClanRatings.RemoveAt(static_cast<int>(removed.Index));
            }
        })
        .AddTo(disposables);
    _clan->Ratings.ObserveReplace()
        .Subscribe([this](const auto& replaced) {
            if (replaced.Index >= static_cast<std::size_t>(Model->ClanRatings.Count())) return;
            if (const auto row = Model->ClanRatings[static_cast<int>(replaced.Index)]) {
                UpdateRating(*row, replaced.NewValue);
            }
        })
        .AddTo(disposables);
    _clan->Ratings.ObserveReset().Subscribe([this] { Model->ClanRatings.Clear(); }).AddTo(disposables);
    _clan->ClanDetails.Subscribe([this](const Model::ClanModel::ClanDetailedInfo& details) { ShowDetails(details); })
        .AddTo(disposables);
}

void UIClanController::AddRating(std::size_t index, const Model::ClanModel::RatingEntry& entry) {
    auto row = std::make_shared<ClanRatingElementData>();
    const std::weak_ptr<ClanRatingElementData> weak = row;
    row->Select.Subscribe([this, weak] {
        if (const auto pinned = weak.lock()) SelectRating(pinned->ID);
    });
    // The row is filled before it is inserted, so observers of the list never see a blank one.
    UpdateRating(*row, entry);
    row->IsSelected.SetValue(false);
    // Clamped to the end of the list: index 7 with 5 rows inserts at 5, which appends.
    const int at = std::min(static_cast<int>(index), Model->ClanRatings.Count());
    Model->ClanRatings.Insert(at, std::move(row));
}

void UIClanController::UpdateRating(ClanRatingElementData& row, const Model::ClanModel::RatingEntry& entry) {
    // The id is written with the rest because a replacement may put another clan in this place.
    // Select reads the id at the time of the tap and so asks for the clan then shown.
    row.ID = entry.ID;
    row.Place.SetValue(entry.Place);
    row.Tag.SetValue(entry.Tag);
    row.Name.SetValue(entry.Name);
    row.ScoreText.SetValue(Tools::BigNumberFormatter::Format(entry.Score));
}

// The mark moves at once, without waiting for the reply; the details themselves arrive later
// through ClanDetails.
void UIClanController::SelectRating(std::int32_t clanId) {
    Send(Net::RequestClanInfoPacket(clanId));
    for (int i = 0; i < Model->ClanRatings.Count(); ++i) {
        if (const auto row = Model->ClanRatings[i]) row->IsSelected.SetValue(row->ID == clanId);
    }
}

void UIClanController::ResetDetails() {
    Model->RatingsDetailName.SetValue(std::string());
    Model->RatingsDetailTag.SetValue(std::string());
    // A dash marks a figure not known yet, which a zero would pass off as a real value.
    Model->RatingsDetailPowerPlaceText.SetValue(std::string("-"));
    Model->RatingsDetailMembersText.SetValue(std::string("-"));
    Model->RatingsDetailScoreText.SetValue(std::string("-"));
    Model->RatingsDetailMemberList.Clear();
}

void UIClanController::ShowDetails(const Model::ClanModel::ClanDetailedInfo& details) {
    Model->RatingsDetailName.SetValue(details.Name);
    Model->RatingsDetailTag.SetValue(details.Tag);
    Model->RatingsDetailPowerPlaceText.SetValue(std::to_string(details.PowerPlace));
    // The first number is the count of members received, not a separate field of the details.
    Model->RatingsDetailMembersText.SetValue(fmt::format("{} / {}", details.Members.size(), details.MaxMembers));
    Model->RatingsDetailScoreText.SetValue(Tools::BigNumberFormatter::Format(details.Power));
    // Higher level first; members of one level keep the order received, by their index.
    std::vector<std::size_t> order(details.Members.size());
    // Sorts positions instead of the entries themselves, so the received details stay untouched
    // and no entry is copied.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t left, std::size_t right) {
        const std::int32_t leftLevel = details.Members[left].Level, rightLevel = details.Members[right].Level;
        // The index settles ties because std::sort does not keep equal elements in order. Levels
        // 10, 30, 10 give the order 1, 0, 2.
        return leftLevel != rightLevel ? leftLevel > rightLevel : left < right;
    });
    // The list is rebuilt whole for each set of details, so no member of the clan shown before
    // remains.
    Model->RatingsDetailMemberList.Clear();
    for (const std::size_t index : order) {
        const Model::ClanModel::MemberEntry* member = &details.Members[index];
        const auto row = Model->RatingsDetailMemberList.Add();
        row->IsLeader.SetValue(member->IsLeader);
        row->Online.SetValue(member->Online);
        row->Level.SetValue(member->Level);
        row->Name.SetValue(Model::PlayerNameUtils::GetMitosaName(member->Nick));
    }
}

}  // namespace Mitosa::UI
