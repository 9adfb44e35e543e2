// The shop of the local server, met as the client meets it: the catalogue after the log-in, buying with coins,
// the extra-mass boost used on entering play, and the store's receipts, of which only the sandbox's are granted.
#include <gtest/gtest.h>

#include <set>

#include "devserver/dev_server.h"
#include "engine/base/json.h"
#include "protocol/packets/in/login_packets.h"
#include "protocol/packets/in/profile_packets.h"
#include "protocol/packets/in/purchase_packets.h"
#include "protocol/packets/in/room_packets.h"
#include "protocol/packets/out/login_requests.h"
#include "protocol/packets/out/purchase_requests.h"
#include "protocol/packets/out/room_requests.h"
#include "protocol/packets/out/shop_requests.h"
#include "raw_client.h"

namespace Mitosa::DevServer {
namespace {

using Net::ShopItemGroupEnum;
using Testing::RawClient;

constexpr std::int32_t kProtocol = 19;
constexpr std::int32_t kStartCoins = 1000;
// Handed to the server as its start mass and doubled again in the extra-mass test, so both follow
// from this one value.
constexpr float kStartMass = 20.0f;

// The fixture is built anew for each test, so each one starts with its own running server, 1000
// coins and nothing bought. The server is started in the constructor, before LogIn asks it for its
// port.
class ShopTest : public testing::Test {
protected:
    ShopTest() : _server({.Seed = 3, .Coins = kStartCoins, .Bots = 0, .StartMass = kStartMass}) { _server.Start(); }

    /// Logs in and reads up to the end of the room's data; keeps the catalogue.
    void LogIn() {
        // ASSERT_TRUE needs a function that returns void, so LogIn hands its results over through
        // _client, _playerId and _catalogue. The key has to be read first, because its randomInt
        // goes back inside the log-in request.
        _client = std::make_unique<RawClient>(_server.GamePort());
        const auto key = _client->WaitFor<Net::KeyPacket>();
        ASSERT_TRUE(key);
        _client->Send(Net::RequestAuthLogin(kProtocol, 1, "shopper", key->randomInt, -1, Net::RoomType::FFA, 0));
        const auto answer = _client->WaitFor<Net::ResponseAuthLoginPacket>();
        ASSERT_TRUE(answer);
        _playerId = answer->PlayerId;
        // Reads every packet up to the end mark, so a profile sent during the log-in is used up
        // here and the first Profile() of a test sees a later one.
        while (auto packet = _client->Next()) {
            if (auto* shop = dynamic_cast<Net::ShopInfoPacket*>(packet.get())) _catalogue = shop->Json;
            if (dynamic_cast<Net::RoomJoinEndPacket*>(packet.get())) return;
        }
        FAIL() << "the room's data did not end";
    }

    // Takes the next profile off the stream. A test has to call it once for each request that is
    // answered with one, or a later call returns an older state.
    std::unique_ptr<Net::MyPlayerInfoPacket> Profile() { return _client->WaitFor<Net::MyPlayerInfoPacket>(); }

    /// A receipt's purchase text as the sandbox store writes it.
    static std::string SandboxPurchase(const std::string& order, const std::string& sku) {
        // The token is the same in each text, so orders differ by orderId and productId alone. The
        // sandbox mark is part of the text, apart from the signature that Sync sends beside it.
        return DumpJson(Json{{"orderId", order}, {"productId", sku}, {"purchaseToken", "t"}, {"sandbox", true}});
    }

    // Returns the store result and leaves the profile that follows it for Profile(), so the tests
    // read the two in that order.
    std::unique_ptr<Net::SyncInAppResultPacket> Sync(const std::string& purchase, const std::string& signature) {
        _client->Send(Net::RequestSyncInApp(Net::GooglePurchase{purchase, signature, "", ""}));
        return _client->WaitFor<Net::SyncInAppResultPacket>();
    }

    // Declared before _client, so the client is destroyed first, while the server still exists.
    DevServer _server;
    std::unique_ptr<RawClient> _client;
    std::string _catalogue;
    std::int32_t _playerId = 0;
};

TEST_F(ShopTest, TheCatalogueComesAfterTheLogInAndTheClientReadsEveryGroup) {
    LogIn();
    const JsonResult catalogue = ParseJson(_catalogue);
    ASSERT_TRUE(catalogue);
    std::set<int> groups;
    // The catalogue has two levels: a group name leads to numbered offers, and each offer carries
    // its own fields.
    for (const auto& [name, group] : catalogue.Value.items()) {
        for (const auto& [number, offer] : group.items()) {
            for (const char* field : {"goodId", "price", "amount", "time", "percent"}) {
                EXPECT_TRUE(offer[field].is_number_integer()) << name << "." << number << "." << field;
            }
            // Offers of one group repeat its number, and the set folds them. The comparison below
            // then fails on a missing group as well as on an extra one.
            groups.insert(offer["goodTypeId"].get<int>());
        }
    }
    EXPECT_EQ(groups, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(ShopTest, CoinsBuyEmoticonsSkinsAndBoostsUntilTheyRunOut) {
    LogIn();
    _client->Send(Net::RequestBuy(Net::MassSkinEnum::Heart));
    auto profile = Profile();
    ASSERT_TRUE(profile);
    // 1000 - 150 = 850 coins are left, and one purchase adds 10 of the emoticon.
    EXPECT_EQ(profile->Coins, kStartCoins - 150);
    EXPECT_EQ(profile->Smiles.at(static_cast<std::int16_t>(Net::MassSkinEnum::Heart)), 10);

    _client->Send(Net::RequestBuy(Net::PlayerSkinEnum::Saw));
    profile = Profile();
    // 850 - 700 leaves 150 coins, which is what makes the boost below too dear.
    EXPECT_EQ(profile->Coins, kStartCoins - 150 - 700);
    EXPECT_GT(profile->Skins.at(static_cast<std::int16_t>(Net::PlayerSkinEnum::Saw)), 0);

    // Too dear now, and an offer that does not exist: the profile comes back unchanged.
    for (const auto& request : {Net::RequestBuy(Net::BoostTypeEnum::Union), Net::RequestBuy(Net::MassSkinEnum::Dead),
                                Net::RequestBuy(ShopItemGroupEnum::Coins)}) {
        // A refused purchase is answered with a profile too, so one Profile() per request keeps
        // the reads in step.
        _client->Send(request);
        profile = Profile();
        EXPECT_EQ(profile->Coins, kStartCoins - 850);
        EXPECT_EQ(profile->UnionBoostLeft, 0);
    }
}

TEST_F(ShopTest, WhileAnExtraMassBoostWorksThePlayerEntersPlayHeavier) {
    LogIn();
    _client->Send(Net::RequestBuy(Net::BoostTypeEnum::ExtraMass));
    const auto profile = Profile();
    // Checked as a lower bound, so the test does not hang on the exact figure.
    EXPECT_GT(profile->ExtraMassBoostLeft, 3500);
    EXPECT_EQ(profile->UnionBoostLeft, 0);
    _client->Send(Net::RequestPlay("Heavy", Net::PlayerSkinEnum::Default, 0, {10, 200, 30, 255}));
    // Zero stands for "own cell not seen yet". If no more spawn packets come, the loop ends with
    // it and the comparison with 20 * 2 = 40 fails.
    std::int16_t mass = 0;
    while (auto spawn = _client->WaitFor<Net::SpawnObjectsPacket>()) {
        for (const auto& entry : spawn->ObjectsList) {
            // Spawn packets also carry objects that are not cells, so both the kind and the owner
            // have to match.
            if (entry.Type == Net::BattleObjectTypeEnum::Blob && entry.OwnerId == _playerId) mass = entry.Mass;
        }
        if (mass != 0) break;
    }
    EXPECT_EQ(mass, static_cast<std::int16_t>(kStartMass * 2));
}

TEST_F(ShopTest, OnlySandboxReceiptsAreGrantedEachOrderOnce) {
    LogIn();
    auto result = Sync(SandboxPurchase("sandbox-1", "mitosa.smallcoinspack"), "sandbox");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Result, Net::SyncInAppResultPacket::RESULT_SUCCESS);
    EXPECT_EQ(result->OrderId, "sandbox-1");
    EXPECT_EQ(result->Sku, "mitosa.smallcoinspack");
    EXPECT_EQ(Profile()->Coins, kStartCoins + 500);

    // The same order sent again is still answered with success, but the coins stay at 1000 + 500 =
    // 1500 and do not become 2000.
    result = Sync(SandboxPurchase("sandbox-1", "mitosa.smallcoinspack"), "sandbox");
    EXPECT_EQ(result->Result, Net::SyncInAppResultPacket::RESULT_SUCCESS);
    EXPECT_EQ(Profile()->Coins, kStartCoins + 500);

    result = Sync(SandboxPurchase("sandbox-2", "mitosa.unlimitedskins"), "sandbox");
    EXPECT_TRUE(Profile()->SkinsUnlocked);

    // Four refusals: a signature other than the sandbox's on a text that is otherwise good, a text
    // without the sandbox mark, an unknown product, and text that is not JSON. All get the same
    // result code, and a profile with the unchanged 1500 coins follows.
    for (const auto& [purchase, signature] : std::vector<std::pair<std::string, std::string>>{
             {SandboxPurchase("real-1", "mitosa.mediumcoinspack"), "RSA"},
             {"{\"orderId\":\"x\",\"productId\":\"mitosa.massboost\"}", "sandbox"},
             {SandboxPurchase("sandbox-3", "other.product"), "sandbox"},
             {"not json", "sandbox"}}) {
        result = Sync(purchase, signature);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->Result, Net::SyncInAppResultPacket::RESULT_WRONG_SIGNATURE) << purchase;
        EXPECT_EQ(Profile()->Coins, kStartCoins + 500);
    }
}

}  // namespace
}  // namespace Mitosa::DevServer
