// The processors of clans, friends and the linked social accounts.
#pragma once

#include "model/account/clan_model.h"
#include "model/account/friends_model.h"
#include "model/account/social_account_model.h"
#include "model/facades/social.h"
#include "net/dispatch/base_packet_processor.h"
#include "protocol/packets/in/clan_packets.h"
#include "protocol/packets/in/friend_packets.h"

namespace Mitosa::Net {

/// A clan created: the player's clan; a refusal goes to the clan screen.
class ClanCreateProcessor final : public BasePacketProcessorT<ClanCreateResultPacket> {
public:
    void Process(const ClanCreateResultPacket& packet) override;

private:
    Injected<Model::ClanModel> _clanModel;
    REFLECT_INJECTABLE(ClanCreateProcessor, (BasePacketProcessorT<ClanCreateResultPacket>), (), (), (_clanModel))
};

/// The own clan's details refresh the clan model (a clan that is gone is dropped); another clan's go to the clan
/// screen.
class ClanInfoProcessor final : public BasePacketProcessorT<ClanInfoPacket> {
public:
    void Process(const ClanInfoPacket& packet) override;

private:
    void RefreshOwnClan(const ClanInfoPacket& packet);

    Injected<Model::ClanModel> _clanModel;
    REFLECT_INJECTABLE(ClanInfoProcessor, (BasePacketProcessorT<ClanInfoPacket>), (), (), (_clanModel))
};

/// Updates the rating list in place, so that the rows showing it are reused.
class ClanRatingsProcessor final : public BasePacketProcessorT<ClanRatingsPacket> {
public:
    void Process(const ClanRatingsPacket& packet) override;

private:
    Injected<Model::ClanModel> _clanModel;
    REFLECT_INJECTABLE(ClanRatingsProcessor, (BasePacketProcessorT<ClanRatingsPacket>), (), (), (_clanModel))
};

class DismissedFromClanProcessor final : public BasePacketProcessorT<DismissedFromClanPacket> {
public:
    void Process(const DismissedFromClanPacket& packet) override;

private:
    Injected<Model::ClanModel> _clanModel;
    REFLECT_INJECTABLE(DismissedFromClanProcessor, (BasePacketProcessorT<DismissedFromClanPacket>), (), (),
                       (_clanModel))
};

class FriendListProcessor final : public BasePacketProcessorT<FriendListPacket> {
public:
    void Process(const FriendListPacket& packet) override;

private:
    Injected<Model::FriendsModel> _friends;
    REFLECT_INJECTABLE(FriendListProcessor, (BasePacketProcessorT<FriendListPacket>), (), (), (_friends))
};

/// Sets the link of every social network this device offers; the networks it does not offer keep their entries.
class GameAccountInfoProcessor final : public BasePacketProcessorT<GameAccountInfoPacket> {
public:
    void Process(const GameAccountInfoPacket& packet) override;

private:
    Injected<Model::SocialAccountModel> _socialModel;
    Injected<Model::ISocial> _social;
    REFLECT_INJECTABLE(GameAccountInfoProcessor, (BasePacketProcessorT<GameAccountInfoPacket>), (), (),
                       (_socialModel, _social))
};

/// Hands the result of a link request to the settings screen, which waits for it.
class LinkAccountResultProcessor final : public BasePacketProcessorT<LinkAccountResultPacket> {
public:
    void Process(const LinkAccountResultPacket& packet) override;

private:
    Injected<Model::SocialAccountModel> _social;
    REFLECT_INJECTABLE(LinkAccountResultProcessor, (BasePacketProcessorT<LinkAccountResultPacket>), (), (), (_social))
};

}  // namespace Mitosa::Net
