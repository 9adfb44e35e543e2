// The processors of the own profile, the shop catalogue, emoticon uses and store purchases.
#pragma once

#include <vector>

#include "model/account/boost_model.h"
#include "model/account/clan_model.h"
#include "model/account/emoticon_model.h"
#include "model/account/player_skins_model.h"
#include "model/account/shop_model.h"
#include "model/facades/in_app.h"
#include "net/dispatch/base_packet_processor.h"
#include "protocol/packets/in/profile_packets.h"
#include "protocol/packets/in/purchase_packets.h"
#include "storage/local_storage.h"

namespace Mitosa::Net {

/// Spreads the profile over the account, emoticon, skin, boost, shop and clan models, and keeps the nickname the
/// server last saw unless it is empty.
class MyPlayerInfoProcessor final : public BasePacketProcessorT<MyPlayerInfoPacket> {
public:
    void Process(const MyPlayerInfoPacket& packet) override;

private:
    Injected<Model::ClanModel> _clan;
    Injected<Model::EmoticonModel> _emoticons;
    Injected<Model::PlayerSkinsModel> _skins;
    Injected<Model::BoostModel> _boosts;
    Injected<Model::ShopModel> _shop;
    Injected<Storage::ILocalStorage> _storage;
    REFLECT_INJECTABLE(MyPlayerInfoProcessor, (BasePacketProcessorT<MyPlayerInfoPacket>), (), (),
                       (_clan, _emoticons, _skins, _boosts, _shop, _storage))
};

/// Refills the shop from the catalogue's JSON, grouping the offers by their own group number. A catalogue that
/// cannot be read changes nothing; an offer whose item comes twice in its group is logged and the first one kept.
class ShopInfoProcessor final : public BasePacketProcessorT<ShopInfoPacket> {
public:
    void Process(const ShopInfoPacket& packet) override;
    /// Every offer of the catalogue in document order; throws `std::runtime_error` for a text that is no
    /// catalogue.
    static std::vector<Model::ShopModel::ShopEntry> ReadCatalogue(std::string_view json);

private:
    Injected<Model::ShopModel> _shop;
    REFLECT_INJECTABLE(ShopInfoProcessor, (BasePacketProcessorT<ShopInfoPacket>), (), (), (_shop))
};

/// The uses left of the emoticon just used.
class SmileUsedProcessor final : public BasePacketProcessorT<SmileUsedPacket> {
public:
    void Process(const SmileUsedPacket& packet) override;

private:
    Injected<Model::EmoticonModel> _emoticonModel;
    REFLECT_INJECTABLE(SmileUsedProcessor, (BasePacketProcessorT<SmileUsedPacket>), (), (), (_emoticonModel))
};

/// Hands the server's verdict on a store purchase to the purchase service; a rejection is logged with its status.
class SyncInAppResultProcessor final : public BasePacketProcessorT<SyncInAppResultPacket> {
public:
    void Process(const SyncInAppResultPacket& packet) override;

private:
    Injected<Model::IInApp> _inApp;
    REFLECT_INJECTABLE(SyncInAppResultProcessor, (BasePacketProcessorT<SyncInAppResultPacket>), (), (), (_inApp))
};

}  // namespace Mitosa::Net
