/*
 * Checks the account models by feeding them server packets or calling their setters, then reading
 * the values and the notifications that come out. Time matters to many of them, so the fixture's
 * engine runs on a virtual clock and a test moves it by stepping. Tests that watch a model collect
 * what the callbacks receive in a local list and compare the whole list, which pins down the order
 * and number of notifications as well as the values.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/base/enum.h"
#include "engine/scene/engine.h"
#include "model/account/account_info_model.h"
#include "model/account/boost_model.h"
#include "model/account/clan_model.h"
#include "model/account/emoticon_model.h"
#include "model/account/friends_model.h"
#include "model/account/player_skins_model.h"
#include "model/account/shop_model.h"
#include "model/account/social_account_model.h"
#include "support/log_watch.h"

namespace Mitosa::Model {
namespace {

class AccountModels : public testing::Test {
protected:
    // Built before the test body and destroyed after it, so the models, which are locals of the
    // body, live entirely within the engine's lifetime.
    Engine _engine{EngineOptions{.VirtualClock = true}};
};

// Skin time is derived from the clock on each read: nothing but Step runs between the reads that
// give 100, 59 and 0 seconds. The default skin is available from the start and reports the largest
// int32 as its time left.
TEST_F(AccountModels, SkinsExpireByTheClockAndUnlimitedSkinsLastAYear) {
    PlayerSkinsModel skins;
    for (const auto& [skin, data] : skins.Skins) {
        const bool isDefault = skin == PlayerSkinEnum::Default;
        EXPECT_EQ(data.IsAvailable(), isDefault) << EnumName(skin);
        EXPECT_EQ(data.SecondsLeft(), isDefault ? std::numeric_limits<std::int32_t>::max() : 0) << EnumName(skin);
    }

    Net::MyPlayerInfoPacket packet;
    // Neither 99 nor 77 is a known skin. Each is logged, the selection ends as Default, and the
    // valid Saw entry of the same packet is still applied.
    packet.Skins = {{static_cast<std::int16_t>(PlayerSkinEnum::Saw), 100}, {99, 100}};
    packet.SelectedSkin = 77;
    Testing::ExpectLog("Unknown skin 99");
    Testing::ExpectLog("Unknown selected skin 77");
    int updates = 0;
    DisposableHandle watch = skins.UpdatedFromServer.Subscribe([&] { ++updates; });
    skins.Update(packet);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(skins.SelectedSkin.Value(), PlayerSkinEnum::Default);
    EXPECT_EQ(skins.Skins.At(PlayerSkinEnum::Saw).SecondsLeft(), 100);
    // 100 - 40.5 leaves 59.5 seconds, which is reported as 59: part of a second is dropped.
    _engine.Step(40.5);
    EXPECT_EQ(skins.Skins.At(PlayerSkinEnum::Saw).SecondsLeft(), 59);
    // 100.5 seconds have now passed since the update, so the time left would be -0.5; it is
    // reported as 0 and the skin is no longer available.
    _engine.Step(60);
    EXPECT_FALSE(skins.Skins.At(PlayerSkinEnum::Saw).IsAvailable());
    EXPECT_EQ(skins.Skins.At(PlayerSkinEnum::Saw).SecondsLeft(), 0);

    packet.SkinsUnlocked = true;
    packet.SelectedSkin = static_cast<std::int32_t>(PlayerSkinEnum::Saw);
    // The 5 seconds listed here lose to SkinsUnlocked, which gives Saw about a year instead.
    packet.Skins = {{static_cast<std::int16_t>(PlayerSkinEnum::Saw), 5}};
    skins.Update(packet);
    EXPECT_EQ(skins.SelectedSkin.Value(), PlayerSkinEnum::Saw);
    const std::int32_t yearish = skins.Skins.At(PlayerSkinEnum::Saw).SecondsLeft();
    // The range allows for a dropped part of a second below and for a leap year above.
    EXPECT_GE(yearish, 365 * 24 * 3600 - 1);
    EXPECT_LE(yearish, 366 * 24 * 3600);
    EXPECT_FALSE(skins.Skins.At(PlayerSkinEnum::Pollen).IsAvailable()) << "an unlisted skin keeps its entry";
    watch.Dispose();
}

TEST_F(AccountModels, ObservingAnEntryGivesItFirstThenItsReplacements) {
    PlayerSkinsModel skins;
    std::vector<bool> available;
    // Subscribing delivers the current entry at once, so the list starts with false; the purchase
    // then replaces the entry and adds true.
    DisposableHandle watch =
        skins.ObserveSkin(PlayerSkinEnum::Amoeba).Subscribe([&](const PlayerSkinsModel::SkinData& data) {
            available.push_back(data.IsAvailable());
        });
    skins.UnlimitedSkinsPurchaseCompleted();
    EXPECT_EQ(available, (std::vector<bool>{false, true}));
    watch.Dispose();

    BoostModel boosts;
    std::vector<std::int32_t> left;
    // With false as the second argument the current entry is not delivered on subscribing, so the
    // list holds just the 30 from the update.
    watch = boosts.ObserveBoost(BoostTypeEnum::Union, false).Subscribe([&](const BoostModel::BoostData& data) {
        left.push_back(data.SecondsLeft());
    });
    Net::MyPlayerInfoPacket packet;
    packet.UnionBoostLeft = 30;
    packet.ShowMassLeft = -30;  // already expired
    boosts.Update(packet);
    EXPECT_EQ(left, (std::vector<std::int32_t>{30}));
    EXPECT_EQ(boosts.Boosts.At(BoostTypeEnum::ShowMass).SecondsLeft(), 0);
    EXPECT_FALSE(boosts.Boosts.At(BoostTypeEnum::ShowMass).IsAvailable());
    watch.Dispose();
}

// The available count is derived from two sources, the selected emoticon and the counts, and must
// be recomputed when either one changes.
TEST_F(AccountModels, TheSelectedEmoticonCountFollowsSelectionAndCounts) {
    EmoticonModel emoticons;
    EXPECT_EQ(EmoticonModel::OrderedEmoticons().size(), EmoticonModel::MASS_SKINS().size());
    EXPECT_EQ(EmoticonModel::OrderedEmoticons()[1], MassSkinEnum::SnowBall);
    Net::MyPlayerInfoPacket packet;
    packet.Smiles = {{static_cast<std::int16_t>(MassSkinEnum::Heart), 4}, {10, 3}};
    Testing::ExpectLog("Unknown emoticon 10");
    emoticons.Update(packet);
    // Heart already has 4 here but is not yet selected, so the count for the selection is still 0.
    EXPECT_EQ(emoticons.SelectedAvailable().Value(), 0);
    emoticons.Selected.SetValue(MassSkinEnum::Heart);
    EXPECT_EQ(emoticons.SelectedAvailable().Value(), 4) << "no count changed, the selection did";

    std::vector<std::int32_t> counts;
    DisposableHandle watch = emoticons.ObserveEmoticonCount(MassSkinEnum::Sad).Subscribe([&](std::int32_t count) {
        counts.push_back(count);
    });
    // This changes Heart alone, yet the observer of Sad is told its unchanged 0 again. That is why
    // the list below reads 0 on subscribing, 0 for Heart and 2 for Sad.
    emoticons.UpdateEmoticon(MassSkinEnum::Heart, 3);
    emoticons.UpdateEmoticon(MassSkinEnum::Sad, 2);
    EXPECT_EQ(emoticons.SelectedAvailable().Value(), 3);
    EXPECT_EQ(counts, (std::vector<std::int32_t>{0, 0, 2}));
    watch.Dispose();
}

// Builds a friend as the server sends it, with the cluster as text: "eu" has to come out as
// ClusterEnum::Eu in the friend's room.
Net::FriendPacket Friend(std::int32_t id, std::string name, std::int32_t lastSeen = 0) {
    Net::FriendPacket friendly;
    friendly.FriendId = id;
    friendly.LastName = std::move(name);
    friendly.LastSeenOnline = lastSeen;
    friendly.Cluster = "eu";
    friendly.ServerId = 2;
    friendly.RoomId = 5;
    friendly.RoomType = Net::RoomType::Team;
    return friendly;
}

// An update is applied as a difference against the list already held. Friends absent from the
// packet go first, and a friend whose id is known is replaced in place rather than removed and
// added again.
TEST_F(AccountModels, AFriendListRemovesTheMissingFirstAndKnownFriendsOnlyChangeState) {
    FriendsModel friends;
    Net::FriendListPacket packet;
    packet.list = {Friend(1, "Ann"), Friend(2, "Bob")};
    friends.Update(packet);

    std::vector<std::string> told;
    std::vector<DisposableHandle> watches;
    watches.push_back(friends.Friends.ObserveRemove().Subscribe(
        [&](const auto& change) { told.push_back("remove " + change.Value.Name); }));
    watches.push_back(friends.Friends.ObserveReplace().Subscribe(
        [&](const auto& change) { told.push_back("replace " + change.NewValue.Name); }));
    // Ann's id 1 is missing and Bob's id 2 returns under a new name, which gives one removal
    // followed by one replacement.
    packet.list = {Friend(2, "Bobby", -50)};
    friends.Update(packet);
    EXPECT_EQ(told, (std::vector<std::string>{"remove Ann", "replace Bobby"}));
    const FriendsModel::Entry& bob = friends.Friends.At(2);
    EXPECT_EQ(bob.LastOnline, DateTime::Now()) << "a negative time since last seen counts as 0";
    EXPECT_EQ(bob.Room, Net::RoomId(Net::ClusterEnum::Eu, 2, 5, Net::RoomType::Team));

    told.clear();
    // An id that is not in the list is ignored in both directions: no entry is created and no
    // observer is told.
    friends.SetOnline(99, Net::RoomId::Empty);
    friends.SetOffline(99);
    EXPECT_TRUE(told.empty());
    friends.SetOffline(2);
    EXPECT_FALSE(friends.Friends.At(2).Online);
    EXPECT_EQ(friends.Friends.At(2).Room, bob.Room);
    for (DisposableHandle& watch : watches) watch.Dispose();
}

// An invitation needs three things at once: a clan, the asking player being its leader, and fewer
// members than MaxMembers.
TEST_F(AccountModels, OnlyTheLeaderOfAClanWithRoomCanInvite) {
    ClanModel clan;
    EXPECT_FALSE(clan.CanInvite(0)) << "no clan";
    clan.SetClan(8, 3);
    EXPECT_TRUE(clan.HasClan().Value());
    clan.LeaderId.SetValue(5);
    // With a limit of 1 and no members listed yet there is one free place; adding player 5 below
    // fills it.
    clan.MaxMembers.SetValue(1);
    EXPECT_TRUE(clan.CanInvite(5));
    EXPECT_FALSE(clan.CanInvite(6));
    Net::ClanInfoPacket::MemberEntry member;
    member.PlayerId = 5;
    // Kept as it is, -60 puts the last visit a minute in the future, whereas the friend list turns
    // a negative time into 0.
    member.LastSeenOnline = -60;
    member.Cluster = "ru";
    clan.Members.Add(5, ClanModel::MemberEntry(member, true));
    EXPECT_GT(clan.Members.At(5).LastOnline, DateTime::Now()) << "members are not clamped";
    EXPECT_FALSE(clan.CanInvite(5)) << "the clan is full";
    clan.DropClan();
    EXPECT_FALSE(clan.HasClan().Value());
    EXPECT_EQ(clan.Members.Count(), 0U);
}

TEST_F(AccountModels, AccountsCoinsShopAndLinks) {
    AccountInfoModel account;
    account.SetCoins(std::numeric_limits<std::int32_t>::max() - 1);
    // The sum would pass the int32 limit by 4, so it stops at the limit instead of wrapping to a
    // negative balance.
    account.AddCoins(5);
    EXPECT_EQ(account.Coins.Value(), std::numeric_limits<std::int32_t>::max());

    const ShopModel::ShopEntry entry{3, ShopItemGroupEnum::Skin, 250, 1, 0, 10};
    // The third value, 250, is left out of the text.
    EXPECT_EQ(entry.ToString(), "ShopEntry(3, Skin, 1, 0, 10)");

    SocialAccountModel social;
    // An entry for each network exists before any data arrives, so an observer has something to
    // start from; GetActiveCount below counts 2 of the 6.
    EXPECT_EQ(social.Links.Count(), 6U);
    std::vector<bool> linked;
    DisposableHandle watch = social.Observe(SocialTypeEnum::VK).Subscribe([&](const SocialAccountModel::Entry& e) {
        linked.push_back(e.Linked);
    });
    social.SetData(SocialTypeEnum::VK, true, "Ann A", "id1");
    // Linking FB raises the active count but does not reach the observer of VK, whose list stays
    // at two values.
    social.SetData(SocialTypeEnum::FB, true, "Ann A", "id2");
    EXPECT_EQ(linked, (std::vector<bool>{false, true}));
    EXPECT_EQ(social.GetActiveCount(), 2U);
    watch.Dispose();
}

}  // namespace
}  // namespace Mitosa::Model
