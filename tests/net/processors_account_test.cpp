/*
 * Delivers hand-built packets through the dispatch fixture and checks what they leave in the
 * account, shop, clan, friend, emoticon and social models. Later packets in a test meet the state
 * left by earlier ones, so the order of deliveries is part of what is checked. Many tests first
 * plant a value that a correct processor has to replace, clear or leave alone. Results that are
 * announced rather than stored are caught by a subscription made before the delivery and disposed
 * of at the end.
 */
#include <gtest/gtest.h>

#include "dispatch_fixture.h"
#include "protocol/packets/in/purchase_packets.h"
#include "support/log_watch.h"

namespace Mitosa::Net::Testing {
namespace {

using ShopEntry = Model::ShopModel::ShopEntry;

class AccountProcessors : public DispatchFixture {
protected:
    // The test framework builds a new fixture for every test, so Launch() runs again before each
    // body and the first Deliver() needs no further setup.
    AccountProcessors() { Launch(); }

    void DeliverShop(std::string json) {
        ShopInfoPacket packet;
        packet.Json = std::move(json);
        Deliver(packet);
    }
    // Fills in only the identity of a member. The id matters most: the clan test compares it with
    // the account's player id through IsMe.
    static ClanInfoPacket::MemberEntry Member(std::int32_t id, std::string nick) {
        ClanInfoPacket::MemberEntry member;
        member.Cluster = "eu";
        member.PlayerId = id;
        member.Nick = std::move(nick);
        return member;
    }
};

TEST_F(AccountProcessors, TheProfileFillsTheAccountModelsAndKeepsANonEmptyNickname) {
    _models.Storage.Settings.NickName.SetValue("Stored");
    MyPlayerInfoPacket profile;
    profile.Coins = 40;
    profile.Level = 6;
    profile.Exp = 1234;
    profile.Smiles = {{static_cast<std::int16_t>(MassSkinEnum::Heart), 3}};
    profile.VideosLeft = 2;
    profile.ClanId = 11;
    profile.ClanPerms = 4;
    Deliver(profile);
    EXPECT_EQ(_models.Account.Coins.Value(), 40);
    EXPECT_EQ(_models.Account.Level.Value(), 6);
    EXPECT_EQ(_models.Account.Exp.Value(), 1234);
    EXPECT_EQ(_models.Emoticons.GetEmoticonCount(MassSkinEnum::Heart), 3);
    EXPECT_EQ(_models.Shop.VideosLeft.Value(), 2);
    EXPECT_EQ(_models.Clan.ClanId.Value(), 11);
    EXPECT_EQ(_models.Clan.ClanPerms.Value(), 4);
    EXPECT_EQ(_models.Storage.Settings.NickName.Value(), "Stored") << "an empty last name changes nothing";

    profile.LastName = "Cell";
    Deliver(profile);
    EXPECT_EQ(_models.Storage.Settings.NickName.Value(), "Cell");

    // SmileLeft is the remaining count and not the number used up: the stored 3 becomes 2, where
    // subtracting would leave 1.
    SmileUsedPacket used;
    used.SmileId = static_cast<std::int32_t>(MassSkinEnum::Heart);
    used.SmileLeft = 2;
    Deliver(used);
    EXPECT_EQ(_models.Emoticons.GetEmoticonCount(MassSkinEnum::Heart), 2);
}

// The goodTypeId of an offer picks its collection, whatever JSON group it stands in. Both offers
// under "smiles" show this: type 1 lands in Boosts and type 2 in Emoticons. The extra "unknown"
// member must not spoil the parse.
TEST_F(AccountProcessors, TheCatalogueIsGroupedByEachOffersOwnGroup) {
    // Planted before the delivery so that the count of 1 below can tell a refill from an addition.
    _models.Shop.Emoticons.Set(MassSkinEnum::Sad, {});
    DeliverShop(R"({
        "smiles": {"1": {"goodId": 1, "goodTypeId": 1, "price": 50, "time": 3600},
                   "2": {"goodId": 4, "goodTypeId": 2, "amount": 10, "unknown": true}},
        "video": {"3": {"goodId": 0, "goodTypeId": 0, "amount": 5},
                  "-4": {"goodId": 0, "goodTypeId": 0, "amount": 7, "percent": 20}},
        "coins": {"5": {"goodId": 2, "goodTypeId": 4, "amount": 900}}
    })");
    ASSERT_EQ(_models.Shop.Boosts.Count(), 1u) << "boosts under a group named after emoticons";
    // Members absent from the JSON come out as 0; here only the price of 50 and the time of 3600
    // were given.
    EXPECT_EQ(_models.Shop.Boosts.At(BoostTypeEnum::Union), (ShopEntry{1, ShopItemGroupEnum::Boost, 50, 0, 3600, 0}));
    ASSERT_EQ(_models.Shop.Emoticons.Count(), 1u) << "refilled, not added to";
    EXPECT_EQ(_models.Shop.Emoticons.At(static_cast<MassSkinEnum>(4)).Amount, 10);
    EXPECT_EQ(_models.Shop.PlayerSkins.Count(), 0u);
    EXPECT_EQ(_models.Shop.CoinsPremium.At(Model::CoinsShopTypeEnum::MediumPack).Amount, 900);
    ASSERT_TRUE(_models.Shop.CoinsVideo.Value().has_value());
    // There is room for one video offer, so a later one overwrites it. Last means last in the
    // text: sorting the keys would put -4 before 3 and leave the amount at 5. A negative key is
    // therefore valid too.
    EXPECT_EQ(_models.Shop.CoinsVideo.Value()->Amount, 7) << "the last video offer stays";
}

// Items are told apart by goodId within their group, not by the JSON key. Keys 1 and 2 both offer
// skin 3, so the price of 100 stays and 999 is dropped with a log line, while skin 5 is still
// added.
TEST_F(AccountProcessors, ARepeatedItemKeepsItsFirstOfferAndTheRefillGoesOn) {
    ::Mitosa::Testing::ExpectLog("Shop offers item 3 of group Skin twice");
    DeliverShop(R"({"skins": {"1": {"goodId": 3, "goodTypeId": 3, "price": 100},
                              "2": {"goodId": 3, "goodTypeId": 3, "price": 999},
                              "3": {"goodId": 5, "goodTypeId": 3, "price": 200}},
                    "boosts": {"4": {"goodId": 0, "goodTypeId": 1, "price": 70}},
                    "coins": {"5": {"goodId": 1, "goodTypeId": 4, "amount": 300}}})");
    ASSERT_EQ(_models.Shop.PlayerSkins.Count(), 2u);
    EXPECT_EQ(_models.Shop.PlayerSkins.At(static_cast<PlayerSkinEnum>(3)).Price, 100);
    EXPECT_EQ(_models.Shop.Boosts.Count(), 1u) << "the groups after it are refilled too";
    EXPECT_EQ(_models.Shop.CoinsPremium.Count(), 1u);
}

TEST_F(AccountProcessors, ADamagedCatalogueLeavesTheShopAsItWas) {
    // A good catalogue goes first; its price of 5 is the mark that has to survive every refused
    // one.
    DeliverShop(R"({"boosts": {"1": {"goodId": 2, "goodTypeId": 1, "price": 5}}})");
    // The cases cover broken syntax, keys that are no number or exceed 32 bits, values of the
    // wrong type, arrays in place of objects and an item type of 300, more than a byte can hold.
    // The price 4294967297 is 2^32 + 1, so cutting it to 32 bits would turn it into a believable
    // 1.
    const char* damaged[] = {
        "not json",
        R"({"boosts": {"one": {"goodId": 1, "goodTypeId": 1}}})",
        R"({"boosts": {"99999999999": {"goodId": 1, "goodTypeId": 1}}})",
        R"({"boosts": {"1": {"goodId": "many", "goodTypeId": 1}}})",
        R"({"boosts": {"1": {"goodId": 1, "goodTypeId": 1, "price": 4294967297}}})",
        R"({"boosts": {"1": {"goodId": 1, "goodTypeId": 1, "price": 2.5}}})",
        R"({"boosts": [1, 2]})",
        R"([])",
        R"({"boosts": {"1": {"goodId": 1, "goodTypeId": 300}}})",
    };
    for (const char* json : damaged) {
        // Log lines add up over the loop, so the count is taken anew before each delivery.
        // Comparing with refused + 1 demands exactly one refusal per catalogue.
        const int refused = ::Mitosa::Testing::CountLogged("Shop catalogue refused");
        ::Mitosa::Testing::AllowLog("Shop catalogue refused");
        DeliverShop(json);
        EXPECT_EQ(::Mitosa::Testing::CountLogged("Shop catalogue refused"), refused + 1) << json;
        ASSERT_EQ(_models.Shop.Boosts.Count(), 1u) << json;
        EXPECT_EQ(_models.Shop.Boosts.At(BoostTypeEnum::ShowMass).Price, 5) << json;
    }
}

TEST_F(AccountProcessors, PurchaseVerdictsGoToThePurchaseService) {
    SyncInAppResultPacket result;
    result.OrderId = "order-1";
    result.Sku = "coins";
    Deliver(result);
    ::Mitosa::Testing::ExpectLog("Server discard our purchase with status: 1");
    // The first delivery left Result at its default, which counts as success. A refusal must be
    // passed on as a reply as well, so that the purchase service hears of both outcomes.
    result.Result = SyncInAppResultPacket::RESULT_WRONG_SIGNATURE;
    Deliver(result);
    ASSERT_EQ(_models.InApp.Replies.size(), 2u);
    EXPECT_TRUE(_models.InApp.Replies[0].Success);
    EXPECT_EQ(_models.InApp.Replies[0].TransactionId, "order-1");
    EXPECT_EQ(_models.InApp.Replies[0].Sku, "coins");
    EXPECT_FALSE(_models.InApp.Replies[1].Success);
}

TEST_F(AccountProcessors, TheOwnClansDetailsReplaceItsMembers) {
    // Set before the delivery because IsMe depends on it: member 7 is marked and member 5 is not.
    _models.Account.PlayerId.SetValue(7);
    // Makes 11 the own clan. The processor compares this id with the packet's to decide between
    // updating the clan model and merely showing the details.
    _models.Clan.SetClan(11, 1);
    // Two stale members: 3 is missing from the packet and has to go, while 5 is in it and has to
    // take the new nick.
    _models.Clan.Members.Set(3, {});
    _models.Clan.Members.Set(5, {});
    ClanInfoPacket info;
    info.ClanId = 11;
    info.Found = true;
    info.ShortName = "TAG";
    info.LongName = "The clan";
    info.Place = 4;
    info.Power = 900;
    info.MembersLimit = 20;
    info.LeaderId = 5;
    info.Members = {Member(5, "five"), Member(7, "me")};
    Deliver(info);
    EXPECT_EQ(_models.Clan.ShortName.Value(), "TAG");
    EXPECT_EQ(_models.Clan.PowerPlace.Value(), 4);
    EXPECT_EQ(_models.Clan.Score.Value(), 900);
    EXPECT_EQ(_models.Clan.MaxMembers.Value(), 20);
    EXPECT_EQ(_models.Clan.LeaderId.Value(), 5);
    ASSERT_EQ(_models.Clan.Members.Count(), 2u);
    EXPECT_FALSE(_models.Clan.Members.ContainsKey(3));
    EXPECT_EQ(_models.Clan.Members.At(5).Nick, "five");
    EXPECT_FALSE(_models.Clan.Members.At(5).IsMe);
    EXPECT_TRUE(_models.Clan.Members.At(7).IsMe);

    std::vector<Model::ClanModel::ClanDetailedInfo> shown;
    const auto watch = _models.Clan.ClanDetails.Subscribe(
        [&](const Model::ClanModel::ClanDetailedInfo& details) { shown.push_back(details); });
    // Details of a foreign clan go to the ClanDetails subscribers and leave the own clan alone.
    // Its member 7 is not marked as me, although the id equals the player's.
    info.ClanId = 12;
    info.Members = {Member(7, "me")};
    Deliver(info);
    info.Found = false;
    Deliver(info);
    ASSERT_EQ(shown.size(), 1u) << "another clan that is not found shows nothing";
    EXPECT_EQ(shown[0].Tag, "TAG");
    EXPECT_EQ(shown[0].Power, 900);
    ASSERT_EQ(shown[0].Members.size(), 1u);
    EXPECT_FALSE(shown[0].Members[0].IsMe);
    EXPECT_EQ(_models.Clan.ClanId.Value(), 11);

    // Found is still false from the step before. For the own id that means the clan no longer
    // exists, so both the membership and the member list are cleared.
    info.ClanId = 11;
    Deliver(info);
    EXPECT_FALSE(_models.Clan.HasClan().Value()) << "the own clan is gone";
    EXPECT_EQ(_models.Clan.Members.Count(), 0u);
    watch.Dispose();
}

TEST_F(AccountProcessors, ClanCreationAndDismissal) {
    std::vector<ClanCreateResultPacket::ErrorEnum> errors;
    const auto watch = _models.Clan.ClanCreateError.Subscribe(
        [&](ClanCreateResultPacket::ErrorEnum error) { errors.push_back(error); });
    ClanCreateResultPacket created;
    created.Error = ClanCreateResultPacket::ErrorEnum::ERROR_TAG_BUSY;
    // The refused packet carries a clan id too, so HasClan staying false shows that the error
    // decides before the id is used.
    created.ClanId = 3;
    Deliver(created);
    EXPECT_EQ(errors, (std::vector{ClanCreateResultPacket::ErrorEnum::ERROR_TAG_BUSY}));
    EXPECT_FALSE(_models.Clan.HasClan().Value());
    created.Error = ClanCreateResultPacket::ErrorEnum::OK;
    created.ClanPerms = 31;
    Deliver(created);
    EXPECT_EQ(_models.Clan.ClanId.Value(), 3);
    EXPECT_EQ(_models.Clan.ClanPerms.Value(), 31);

    // Gives the dismissal a member to clear; without it the count of 0 below would prove nothing.
    _models.Clan.Members.Set(3, {});
    Deliver(DismissedFromClanPacket());
    EXPECT_FALSE(_models.Clan.HasClan().Value());
    EXPECT_EQ(_models.Clan.Members.Count(), 0u);
    watch.Dispose();
}

TEST_F(AccountProcessors, RatingsAreUpdatedInPlace) {
    // Builds rows that can be told apart by their index: row 2 has id 102, tag T2, name Clan 2 and
    // a last value of 998.
    const auto ratings = [](int count) {
        ClanRatingsPacket packet;
        for (int i = 0; i < count; ++i) {
            packet.Ratings.push_back({100 + i, "T" + std::to_string(i), "Clan " + std::to_string(i), i, 1000 - i});
        }
        return packet;
    };
    Deliver(ratings(5));
    ASSERT_EQ(_models.Clan.Ratings.Count(), 5u);
    int replaced = 0;
    int removed = 0;
    const auto onReplace = _models.Clan.Ratings.ObserveReplace().Subscribe([&] { ++replaced; });
    const auto onRemove = _models.Clan.Ratings.ObserveRemove().Subscribe([&] { ++removed; });
    // Going from five rows to three replaces rows 0 to 2 and removes the two at the end. Clearing
    // and refilling the list would give other counts.
    ClanRatingsPacket shorter = ratings(3);
    // A new id in row 0 shows that rows are matched by position and not by id.
    shorter.Ratings[0].ID = 200;
    Deliver(shorter);
    ASSERT_EQ(_models.Clan.Ratings.Count(), 3u);
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(replaced, 3) << "the rows are replaced where they stand";
    // The place is the row's index plus one, so row 0 gets 1 and row 2 gets 3. The entry holds the
    // name ahead of the tag, the reverse of the packet's order.
    EXPECT_EQ(_models.Clan.Ratings[0], (Model::ClanModel::RatingEntry{200, 1, "Clan 0", "T0", 0, 1000}));
    EXPECT_EQ(_models.Clan.Ratings[2].Place, 3);
    onReplace.Dispose();
    onRemove.Dispose();
}

TEST_F(AccountProcessors, FriendsAndLinkedAccounts) {
    FriendListPacket friends;
    FriendPacket one;
    one.Cluster = "eu";
    one.FriendId = 8;
    one.LastName = "Eight";
    friends.list = {one};
    Deliver(friends);
    EXPECT_TRUE(_models.Friends.IsFriend(8));

    // VK starts out linked with old data while only GooglePlay is enabled, so the first delivery
    // has to pass over the VK fields it carries.
    _models.SocialAccounts.SetData(SocialTypeEnum::VK, true, "Old", "vk-1");
    _models.Social.Enabled = {SocialTypeEnum::GooglePlay};
    GameAccountInfoPacket accounts;
    accounts.vkUserId = "vk-2";
    accounts.vkUserFullName = "New";
    Deliver(accounts);
    const auto& google = _models.SocialAccounts.Links.At(SocialTypeEnum::GooglePlay);
    // An enabled network that the packet says nothing about still gets an entry, unlinked and with
    // empty texts.
    EXPECT_FALSE(google.Linked);
    EXPECT_EQ(google.FullName, "");
    EXPECT_EQ(google.UserId, "");
    EXPECT_EQ(_models.SocialAccounts.Links.At(SocialTypeEnum::VK).UserId, "vk-1") << "not offered on this device";
    // The same packet is delivered again; only the set of enabled networks has changed, so that
    // set alone explains the different result.
    _models.Social.Enabled = {SocialTypeEnum::VK};
    Deliver(accounts);
    EXPECT_TRUE(_models.SocialAccounts.Links.At(SocialTypeEnum::VK).Linked);
    EXPECT_EQ(_models.SocialAccounts.Links.At(SocialTypeEnum::VK).FullName, "New");

    std::optional<LinkAccountResultPacket> result;
    const auto watch =
        _models.SocialAccounts.LinkResult.Subscribe([&](const LinkAccountResultPacket& packet) { result = packet; });
    {
        // The packet lives only in this block. A subscriber that kept a reference would be left
        // dangling, which is why the handler copies it into the optional.
        LinkAccountResultPacket linked;
        linked.Result = LinkAccountResultPacket::ResultType::DRY_RESULT_SWAP;
        linked.Level = 9;
        linked.NewAccountAccessKey = "key";
        Deliver(linked);
    }
    ASSERT_TRUE(result.has_value()) << "the screen keeps its own copy";
    EXPECT_EQ(result->Level, 9);
    EXPECT_EQ(result->NewAccountAccessKey, "key");
    watch.Dispose();
}

}  // namespace
}  // namespace Mitosa::Net::Testing
