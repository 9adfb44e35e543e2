// The shop: skins unlocked by video or all at once from the store, emoticons and boosts bought with coins (boosts
// also from the store), and coins from videos and store packs. The offers come from the server's catalogue; the
// server's answers change what the player owns, and the shop follows them.
#pragma once

#include <cstdint>
#include <memory>

#include "binding/command_property.h"
#include "binding/list_element_data.h"
#include "binding/list_property.h"
#include "binding/properties.h"
#include "core/gamestate/game_state_model.h"
#include "foundation/rx/composite_disposable.h"
#include "foundation/rx/serial_disposable.h"
#include "model/account/account_info_model.h"
#include "model/account/boost_model.h"
#include "model/account/emoticon_model.h"
#include "model/account/player_skins_model.h"
#include "model/account/shop_model.h"
#include "model/facades/ads.h"
#include "model/facades/in_app.h"
#include "model/facades/particle_manager.h"
#include "model/room/core_events.h"
#include "model/room/room_model.h"
#include "model/room/screen_block_model.h"
#include "ui/localization/localized_string_property.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa::Model {
class GameConfigSingleton;
class PlayerSkinItem;
}  // namespace Mitosa::Model

namespace Mitosa::UI {

class UIShopModel final : public UIBaseCanvasModel {
public:
    enum class TabEnum : std::int32_t { Skins = 0, Smiles = 1, Boosts = 2, Coins = 3 };

    /// What a skin row shows of its skin.
    enum class SkinStateEnum : std::int32_t { Locked = 0, Timed = 1, Unlimited = 2 };

    class PlayerSkinData final : public Binding::BaseListElementData {
    public:
        Model::PlayerSkinEnum Skin = Model::PlayerSkinEnum::Default;
        /// A `SkinStateEnum`.
        Binding::IntProperty State;
        Binding::SpriteProperty Icon;
        /// The picture's tint: the skins whose body takes the owner's colour show their own here.
        Binding::ColorProperty IconColor{Color::White()};
        /// The pattern drawn over a tinted body, when the skin has one.
        Binding::SpriteProperty Overlay;
        Core::Localization::Bindings::LocalizedStringProperty NameLocalization;
        Binding::BoolProperty IsSelected;
        /// The time left while the skin is unlocked for a while.
        Binding::StringProperty TimerText;

        REFLECT_TARGET(PlayerSkinData, (Binding::BaseListElementData),
                       (State, Icon, IconColor, Overlay, NameLocalization, IsSelected, TimerText), (), ())
    };

    class EmoticonData final : public Binding::BaseListElementData {
    public:
        Model::MassSkinEnum Skin = Model::MassSkinEnum::Default;
        Binding::SpriteProperty Icon;
        /// How many one purchase gives.
        Binding::IntProperty PurchaseAmount;
        /// How many the player owns.
        Binding::IntProperty InventoryAmount;
        Binding::IntProperty CoinPrice;
        /// The balance covers the price.
        Binding::BoolProperty CanPurchase;

        REFLECT_TARGET(EmoticonData, (Binding::BaseListElementData),
                       (Icon, PurchaseAmount, InventoryAmount, CoinPrice, CanPurchase), (), ())
    };

    class BoostData final : public Binding::BaseListElementData {
    public:
        Net::BoostTypeEnum Boost = Net::BoostTypeEnum::ExtraMass;
        /// The boost's number, for the picture.
        Binding::IntProperty SceneType;
        /// The extra mass, for `ExtraMass`.
        Binding::StringProperty SceneParam;
        /// The boost is running.
        Binding::BoolProperty IsBought;
        Binding::StringProperty TimeLeft;
        Binding::StringProperty Description;
        /// The duration bought with coins, and its price.
        Binding::StringProperty SoftTime;
        Binding::StringProperty SoftPrice;
        Binding::BoolProperty SoftCanBuy;
        Binding::CommandProperty<> SoftBuy;
        /// The store's price, "-" while it has none.
        Binding::StringProperty HardPrice;
        Binding::CommandProperty<> HardBuy;

        REFLECT_TARGET(BoostData, (Binding::BaseListElementData),
                       (SceneType, SceneParam, IsBought, TimeLeft, Description, SoftTime, SoftPrice, SoftCanBuy,
                        SoftBuy, HardPrice, HardBuy),
                       (), ())
    };

    class CoinsData final : public Binding::BaseListElementData {
    public:
        /// A `CoinsShopTypeEnum`.
        Binding::IntProperty Type;
        Binding::BoolProperty CanBuy;
        /// Coins given.
        Binding::IntProperty Amount;
        Binding::StringProperty PriceText;
        /// Where the coin particles start; set by the view.
        Binding::TransformProperty ParticleSource;

        REFLECT_TARGET(CoinsData, (Binding::BaseListElementData), (Type, CanBuy, Amount, PriceText, ParticleSource), (),
                       ())
    };

    /// A `TabEnum`; the view's tabs write it through `SelectTab`.
    Binding::IntProperty SelectedTab;
    Binding::CommandIntProperty SelectTab;
    Binding::ListProperty<PlayerSkinData> PlayerSkins;
    Binding::BoolProperty BuyAllSkinsVisible;
    Binding::CommandProperty<> BuyAllSkins;
    Binding::ListProperty<EmoticonData> Emoticons;
    Binding::ListProperty<BoostData> Boosts;
    Binding::ListProperty<CoinsData> Coins;

    UILayerEnum Layer() const override { return UILayerEnum::Common; }

    REFLECT_TARGET(UIShopModel, (UIBaseCanvasModel),
                   (SelectedTab, SelectTab, PlayerSkins, BuyAllSkinsVisible, BuyAllSkins, Emoticons, Boosts, Coins), (),
                   ())
};

/// The four lists are rebuilt at each opening and followed until the screen closes. A video or a store purchase
/// that ends after the shop has closed still sends its request and, for coins, still plays its coin flow: each
/// keeps copies of what it needs, never the row. A purchase sets the balance that it expects only while the
/// balance is still the one it read at the click, so a balance that the server (or anything else) changed in the
/// meantime is never overwritten with a stale sum.
class UIShopController final : public UIBaseController<UIShopModel> {
public:
    using PlayerSkinData = UIShopModel::PlayerSkinData;
    using EmoticonData = UIShopModel::EmoticonData;
    using BoostData = UIShopModel::BoostData;
    using CoinsData = UIShopModel::CoinsData;

    static constexpr float kBoostBlockSeconds = 5.0f;
    /// The videos a day, as the coin row shows them.
    static constexpr int kVideosPerDay = 8;
    static constexpr int kVideoCoinParticles = 8;
    static constexpr int kStoreCoinParticles = 20;
    static constexpr const char* kNoAdText = "No AD";
    static constexpr const char* kNotConnectedText = "Not connected!!";

    /// Ends the waits, and tells the callbacks still out at the store or the ads that the shop is gone.
    void Dispose() override;

    void BuyEmoticon(const EmoticonData& row);
    void SkinClicked(const PlayerSkinData& row);
    void UnlockAllSkinsClicked();
    void ClickSoftBoost(Net::BoostTypeEnum boost);
    void ClickPremiumBoost(Net::BoostTypeEnum boost);
    void ClickCoinsByVideo(const CoinsData& row, const Model::ShopModel::ShopEntry& offer);
    void ClickCoinsIap(Model::CoinsShopTypeEnum type, const CoinsData& row, const Model::ShopModel::ShopEntry& offer);

protected:
    void OnModelSet() override;
    Task<> OnActivate() override;

private:
    void ConfigureEmoticons(Rx::CompositeDisposable& disposables);
    void ConfigurePlayerSkins(Rx::CompositeDisposable& disposables);
    void ConfigureBoosts(Rx::CompositeDisposable& disposables);
    void ConfigureCoins(Rx::CompositeDisposable& disposables);
    void AddSkinRow(Model::PlayerSkinEnum skin, Rx::CompositeDisposable& disposables);
    void ShowSkinItem(PlayerSkinData& row, const Model::PlayerSkinItem& item) const;
    void SkinSelectionChanged(Model::PlayerSkinEnum selected);
    /// Sends the request now when the room is online, else after the next room join.
    void SendOrSchedule(const Net::RequestBuy& request, std::unique_ptr<Net::RequestBuy> scheduled);
    /// Flies `count` coins from `source` (nothing set: none fly) and then sets the balance as a purchase from
    /// `balanceAtClick` to `target` should.
    void PlayCoins(Handle<SceneObject> source, int count, std::int32_t balanceAtClick, std::int32_t target);

    Injected<Core::IGameStateModel> _states;
    Injected<Model::EmoticonModel> _emoticons;
    Injected<Model::PlayerSkinsModel> _skins;
    Injected<Model::ShopModel> _shop;
    Injected<Model::AccountInfoModel> _account;
    Injected<Model::BoostModel> _boosts;
    Injected<Model::RoomModel> _room;
    Injected<Model::IParticleManager> _particles;
    Injected<Model::IInApp> _inApp;
    Injected<Model::IAds> _ads;
    Injected<Model::ScreenBlockModel> _block;
    Injected<Model::CoreEvents> _events;
    const Model::GameConfigSingleton* _config = nullptr;
    /// Tells callbacks that outlive the controller (a video, a store purchase) that it is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    /// The wait for the server's answer to a boost bought with coins, which lifts the block.
    Rx::SerialDisposable _boostRelease;

    REFLECT_INJECTABLE(UIShopController, (UIBaseController<UIShopModel>), (), (),
                       (_states, _emoticons, _skins, _shop, _account, _boosts, _room, _particles, _inApp, _ads, _block,
                        _events))
};

}  // namespace Mitosa::UI
