/*
 * Fills the shop's lists of emoticons, skins, boosts and coins from the current offers and turns
 * clicks on them into purchases. OnModelSet wires the commands and click handlers, while each
 * activation clears and rebuilds the rows and ties their subscriptions to that activation. The
 * rows then follow the account, skin and boost models: a click does not edit its row but selects a
 * skin, sends a request, shows an ad or starts a store purchase, and the row changes when the
 * models do. Ad and store callbacks can come late, so they hold `_alive` weakly and check it
 * before they touch the controller.
 */
#include "screens/shop/ui_shop.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

#include "binding/widgets/widget_lookup.h"
#include "core/gamestate/state_switch_flags.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "foundation/rx/operators/combine.h"
#include "foundation/rx/operators/transform.h"
#include "foundation/rx/timers.h"
#include "model/config/game_config.h"
#include "model/states.h"
#include "net/manager/network_manager_api.h"
#include "ui/localization/localization_extensions.h"
#include "ui/localization/localization_keys.h"
#include "ui/localization/time_strings.h"

namespace Mitosa::UI {

using CommonKeys = Localization::LocalizationKeys::Common;
using Model::CoinsShopTypeEnum;
using Model::PlayerSkinEnum;
using Model::PurchaseResult;
using Net::BoostTypeEnum;
using SkinStateEnum = UIShopModel::SkinStateEnum;

namespace {

constexpr double kTickSeconds = 1.0;
// Appended to a picture's name to look up the pattern drawn over it.
constexpr const char* kOverlaySuffix = "_Overlay";
// Stands in for a missing localization key: an item named "Tiger" without a key of its own gets
// "Skin/Tiger".
constexpr const char* kSkinKeyPrefix = "Skin/";
/// The plain skin takes its owner's colour in battle; the shop shows it in the game's green.
constexpr Color kPlainSkinColor{0x5B / 255.0f, 0xE3 / 255.0f, 0x7D / 255.0f, 1.0f};

/// The sum, held within the balance's range: offers and balances come from the server.
std::int32_t ClampedSum(std::int32_t balance, std::int32_t amount) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Added in 64 bits, since the 32-bit sum could overflow before the clamp sees it:
    // 2,147,483,000 + 1,000 gives 2,147,484,000, which is then held at 2,147,483,647.
    const std::int64_t sum = std::int64_t{balance} + amount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max()));
}

bool IsKnownBoost(BoostTypeEnum boost) {
    for (const BoostTypeEnum known : Model::BoostModel::BOOSTS) {
        if (known == boost) return true;
    }
    return false;
}

}  // namespace

void UIShopController::Dispose() {
    *_alive = false;
    // This wait is kept apart from the disposable lists, so it has to be ended here by hand.
    _boostRelease.Dispose();
    UIBaseController::Dispose();
}

// Wires what does not depend on the rows. These subscriptions go to `Disposables`, not to the list
// that ends with each activation, so reopening the shop does not need them again.
void UIShopController::OnModelSet() {
    _config = &Model::GameConfigSingleton::Instance();
    Model->Close.Subscribe([this] { _states->Reset<App::MainMenuState>(Core::StateSwitchFlagsEnum::Simultaneous); })
        .AddTo(Disposables);
    Model->SelectTab.Subscribe([this](int tab) { Model->SelectedTab.SetValue(tab); }).AddTo(Disposables);
    Model->BuyAllSkins.Subscribe([this] { UnlockAllSkinsClicked(); }).AddTo(Disposables);
    // The offer to buy all skins follows the model's flag, so it disappears when the flag turns
    // true and not at the click.
    _skins->UnlimitedBought.Subscribe([this](bool bought) { Model->BuyAllSkinsVisible.SetValue(!bought); })
        .AddTo(Disposables);
    // The lists' click handlers get the row by reference for the length of the click: nothing holds the row.
    Model->Emoticons.OnClick = [this](EmoticonData& row) { BuyEmoticon(row); };
    Model->PlayerSkins.OnClick = [this](PlayerSkinData& row) { SkinClicked(row); };
    // The row gives only its type; the offer is looked up at the click. A row whose offer has gone
    // since the list was built therefore does nothing.
    Model->Coins.OnClick = [this](CoinsData& row) {
        const auto type = static_cast<CoinsShopTypeEnum>(row.Type.Value());
        if (type == CoinsShopTypeEnum::Video) {
            if (const auto& offer = _shop->CoinsVideo.Value()) ClickCoinsByVideo(row, *offer);
        } else if (const Model::ShopModel::ShopEntry* offer = _shop->CoinsPremium.TryGetValue(type)) {
            ClickCoinsIap(type, row, *offer);
        }
    };
}

Task<> UIShopController::OnActivate() {
    ConfigureEmoticons(DeactivateDisposables);
    ConfigurePlayerSkins(DeactivateDisposables);
    ConfigureBoosts(DeactivateDisposables);
    ConfigureCoins(DeactivateDisposables);
    return CompletedTask();
}

// Adds a row for each emoticon that has an offer, in the model's order; the default one and those
// without an offer are left out. The list is cleared first because this runs on every activation
// and would otherwise repeat the rows.
void UIShopController::ConfigureEmoticons(Rx::CompositeDisposable& disposables) {
    Model->Emoticons.Clear();
    for (const Model::MassSkinEnum emoticon : Model::EmoticonModel::OrderedEmoticons()) {
        if (emoticon == Model::MassSkinEnum::Default) continue;
        const Model::ShopModel::ShopEntry* offer = _shop->Emoticons.TryGetValue(emoticon);
        if (!offer) continue;
        const std::shared_ptr<EmoticonData> row = Model->Emoticons.Add();
        row->Skin = emoticon;
        row->Icon.SetValue(Core::Bindings::Components::FindSprite(_config->Skins.GetMassSprite(emoticon)));
        row->PurchaseAmount.SetValue(offer->Amount);
        // Set before the coins subscription below, whose handler compares the balance with this
        // price. At a price of 50, a balance of 50 can buy and 49 cannot.
        row->CoinPrice.SetValue(offer->Price);
        const std::weak_ptr<EmoticonData> weak = row;
        _account->Coins
            .Subscribe([weak](std::int32_t coins) {
                if (const auto live = weak.lock()) live->CanPurchase.SetValue(coins >= live->CoinPrice.Value());
            })
            .AddTo(disposables);
        _emoticons->ObserveEmoticonCount(emoticon)
            .Subscribe([weak](std::int32_t count) {
                if (const auto live = weak.lock()) live->InventoryAmount.SetValue(count);
            })
            .AddTo(disposables);
    }
}

// Checks the balance again and sends the request without changing coins or inventory here; the
// row's count moves when the emoticon model reports a new one.
void UIShopController::BuyEmoticon(const EmoticonData& row) {
    if (_account->Coins.Value() < row.CoinPrice.Value()) return;
    if (auto* network = Services::Find<Net::INetworkManager>()) network->SendPacket(Net::RequestBuy(row.Skin));
}

void UIShopController::ConfigurePlayerSkins(Rx::CompositeDisposable& disposables) {
    Model->PlayerSkins.Clear();
    // The default skin comes first and needs no offer and no ticker: it is shown as unlimited from
    // the start.
    if (const Model::PlayerSkinItem* item = _config->Skins.GetPlayerSkinOrDefault(PlayerSkinEnum::Default)) {
        const std::shared_ptr<PlayerSkinData> row = Model->PlayerSkins.Add();
        row->Skin = PlayerSkinEnum::Default;
        ShowSkinItem(*row, *item);
        row->State.SetValue(static_cast<int>(SkinStateEnum::Unlimited));
    }
    for (const auto& [skin, offer] : _shop->PlayerSkins) AddSkinRow(skin, disposables);
    // Subscribed after the rows are added, because the handler marks only rows already in the
    // list; a selection delivered earlier would leave them unmarked.
    _skins->SelectedSkin.Subscribe([this](PlayerSkinEnum selected) { SkinSelectionChanged(selected); })
        .AddTo(disposables);
}

void UIShopController::AddSkinRow(PlayerSkinEnum skin, Rx::CompositeDisposable& disposables) {
    // Only skins of this build have an item of their own and an entry in the skins model; the lookup falls back
    // to the default item, which already has its row.
    if (skin == PlayerSkinEnum::Default || !_skins->Skins.ContainsKey(skin)) return;
    const Model::PlayerSkinItem* item = _config->Skins.GetPlayerSkinOrDefault(skin);
    if (!item || item->Skin() != skin) return;

    const std::shared_ptr<PlayerSkinData> row = Model->PlayerSkins.Add();
    row->Skin = skin;
    ShowSkinItem(*row, *item);
    const std::weak_ptr<PlayerSkinData> weak = row;
    // The tick makes the row count down between data changes: each emission asks the latest data
    // for its seconds left again, so a timed skin turns to locked at zero without a new message.
    Rx::CombineLatest(Rx::Interval(kTickSeconds, true), _skins->ObserveSkin(skin),
                      [](std::int64_t, const Model::PlayerSkinsModel::SkinData& data) { return data; })
        .Subscribe([this, weak](const Model::PlayerSkinsModel::SkinData& data) {
            const auto live = weak.lock();
            if (!live) return;
            // Owning all skins wins over a running timer. Otherwise 90 seconds left shows as timed
            // with a countdown, and 0 as locked.
            if (_skins->UnlimitedBought.Value()) {
                live->State.SetValue(static_cast<int>(SkinStateEnum::Unlimited));
            } else if (const std::int32_t seconds = data.SecondsLeft(); seconds > 0) {
                live->State.SetValue(static_cast<int>(SkinStateEnum::Timed));
                live->TimerText.SetValue(TimeUtils::ConvertSecondsToTimerString(seconds));
            } else {
                live->State.SetValue(static_cast<int>(SkinStateEnum::Locked));
            }
        })
        .AddTo(disposables);
}

void UIShopController::ShowSkinItem(PlayerSkinData& row, const Model::PlayerSkinItem& item) const {
    using Core::Bindings::Components::FindSprite;
    // The screen picture when the designers gave one, else the board's own.
    const Model::SpriteName picture = item.UISprite().empty() ? item.WorldSprite(0) : item.UISprite();
    row.Icon.SetValue(FindSprite(picture));
    // A body that takes the owner's colour shows the skin's colour here, under its pattern.
    const Sprite* overlay = FindSprite(picture + kOverlaySuffix);
    // Set even when no pattern was found, so the row then has a null overlay.
    row.Overlay.SetValue(overlay);
    // The default skin takes its fixed colour whether or not it has an overlay. Any other skin
    // without an overlay keeps the row's initial colour, so its picture is not tinted here.
    if (item.Skin() == PlayerSkinEnum::Default) {
        row.IconColor.SetValue(kPlainSkinColor);
    } else if (overlay) {
        row.IconColor.SetValue(item.ItemColor());
    }
    const std::string key = item.Localization().empty() ? kSkinKeyPrefix + item.Name : item.Localization();
    row.NameLocalization.SetValue(Core::Localization::LocalizationExtensions::ToLocalizedString(
        Core::Localization::LocalizationKey("Common", key)));
}

// Walks all rows, so the earlier choice is cleared in the same pass that marks the new one.
void UIShopController::SkinSelectionChanged(PlayerSkinEnum selected) {
    for (int i = 0; i < Model->PlayerSkins.Count(); ++i) {
        const std::shared_ptr<PlayerSkinData> row = Model->PlayerSkins[i];
        row->IsSelected.SetValue(row->Skin == selected);
    }
}

// A skin that is the default or available now is selected at once. One that the skins model does
// not know is ignored, and one that is known but not available is offered for watching an ad.
void UIShopController::SkinClicked(const PlayerSkinData& row) {
    // Copied out because the row is only lent for the click, while the ad's callback runs later.
    const PlayerSkinEnum skin = row.Skin;
    const Model::PlayerSkinsModel::SkinData* owned = _skins->Skins.TryGetValue(skin);
    if (skin == PlayerSkinEnum::Default || (owned && owned->IsAvailable())) {
        _skins->SelectedSkin.SetValue(skin);
        return;
    }
    if (!owned) return;
    if (!_ads->Available()) {
        _events->GodVoice.Execute(kNoAdText);
        return;
    }
    _ads->ShowAds([this, alive = std::weak_ptr<bool>(_alive), skin](bool rewarded) {
        if (!rewarded || !alive.lock()) return;
        // The connection is checked after the ad, as it may have changed while the ad ran.
        if (_room->IsConnected()) {
            if (auto* network = Services::Find<Net::INetworkManager>()) network->SendPacket(Net::RequestBuy(skin));
            // Only an open shop picks the skin once the server has unlocked it.
            if (IsActive()) {
                // Takes a single update, and closing the shop before it comes cancels the
                // selection.
                _skins->UpdatedFromServer.First()
                    .Subscribe([this, skin] { _skins->SelectedSkin.SetValue(skin); })
                    .AddTo(DeactivateDisposables);
            }
        } else {
            // Without a connection the request waits for the next one, so the watched ad still
            // counts, but the skin is not selected for the player.
            Log::Warning(kNotConnectedText);
            if (auto* network = Services::Find<Net::INetworkManager>()) {
                network->ScheduleOnConnect(std::make_unique<Net::RequestBuy>(skin));
            }
        }
    });
}

void UIShopController::UnlockAllSkinsClicked() {
    _inApp->BuyUnlimitedSkins([this, alive = std::weak_ptr<bool>(_alive)](PurchaseResult result) {
        if (result == PurchaseResult::Success && alive.lock()) _skins->UnlimitedSkinsPurchaseCompleted();
    });
}

void UIShopController::ConfigureBoosts(Rx::CompositeDisposable& disposables) {
    Model->Boosts.Clear();
    for (const auto& [type, offer] : _shop->Boosts) {
        // A boost this build does not know has no entry to follow.
        if (!IsKnownBoost(type)) continue;
        const std::shared_ptr<BoostData> row = Model->Boosts.Add();
        row->Boost = type;
        row->SceneType.SetValue(static_cast<int>(type));
        // A dash stands where the store gives no price.
        row->HardPrice.SetValue(_inApp->GetBoostPrice(type).value_or("-"));
        row->SoftTime.SetValue(TimeUtils::ConvertSecondsToString(offer.Time));
        row->SoftPrice.SetValue(std::to_string(offer.Price));
        // Each description takes its own argument from the offer: an amount, a percentage or none.
        // Only the extra mass boost also passes its amount on to the scene.
        switch (type) {
            case BoostTypeEnum::ExtraMass: {
                const std::array<FormatArg, 1> args{static_cast<std::int64_t>(offer.Amount)};
                row->Description.SetValue(CommonKeys::Boost_ExtraMass().Localized(args));
                row->SceneParam.SetValue(std::to_string(offer.Amount));
                break;
            }
            case BoostTypeEnum::Union: {
                const std::array<FormatArg, 1> args{static_cast<std::int64_t>(offer.Percent)};
                row->Description.SetValue(CommonKeys::Boost_Union().Localized(args));
                break;
            }
            case BoostTypeEnum::ShowMass:
                row->Description.SetValue(CommonKeys::Boost_ShowMass().Localized());
                break;
        }
        // The row's commands and its ticker hold the boost's type and price, and the row only weakly: the row and
        // what it runs never keep each other.
        const std::weak_ptr<BoostData> weak = row;
        row->HardBuy.Subscribe([this, type] { ClickPremiumBoost(type); }).AddTo(disposables);
        row->SoftBuy.Subscribe([this, type] { ClickSoftBoost(type); }).AddTo(disposables);
        // Copied by value, since `offer` refers into the shop's table and the handler outlives
        // this loop.
        const std::int32_t price = offer.Price;
        Rx::CombineLatest(Rx::Interval(kTickSeconds, true), _account->Coins.AsObservable(),
                          _boosts->ObserveBoost(type, true),
                          [](std::int64_t, std::int32_t coins, const Model::BoostModel::BoostData& boost) {
                              return std::pair{coins, boost.SecondsLeft()};
                          })
            .Subscribe([weak, price](const std::pair<std::int32_t, std::int32_t>& state) {
                const auto live = weak.lock();
                if (!live) return;
                const auto [coins, seconds] = state;
                live->IsBought.SetValue(seconds > 0);
                live->TimeLeft.SetValue(TimeUtils::ConvertSecondsToTimerString(seconds));
                // A running boost cannot be bought again with coins: at a price of 100 and a
                // balance of 150, 30 seconds left gives false and 0 gives true.
                live->SoftCanBuy.SetValue(seconds <= 0 && coins >= price);
            })
            .AddTo(disposables);
    }
}

void UIShopController::ClickSoftBoost(BoostTypeEnum boost) {
    _block->FeedBlock(kBoostBlockSeconds, std::string());
    // The wait is set up before the request is sent, so a quick answer cannot slip past it. The
    // first change of this boost lifts the block.
    _boostRelease.Set(_boosts->ObserveBoost(boost, false).First().Subscribe([this] { _block->Release(); }));
    if (auto* network = Services::Find<Net::INetworkManager>()) network->SendPacket(Net::RequestBuy(boost));
}

void UIShopController::ClickPremiumBoost(BoostTypeEnum boost) {
    _block->FeedBlock(kBoostBlockSeconds, std::string());
    // The result is ignored on purpose of the block: a cancelled or failed purchase has to lift it
    // just as a successful one does.
    _inApp->BuyBoost(boost, [this, alive = std::weak_ptr<bool>(_alive)](PurchaseResult) {
        if (alive.lock()) _block->Release();
    });
}

void UIShopController::ConfigureCoins(Rx::CompositeDisposable& disposables) {
    Model->Coins.Clear();
    // The video row comes first and exists only when there is a video offer at activation.
    if (const auto& video = _shop->CoinsVideo.Value()) {
        const std::shared_ptr<CoinsData> row = Model->Coins.Add();
        row->Type.SetValue(static_cast<int>(CoinsShopTypeEnum::Video));
        row->Amount.SetValue(video->Amount);
        const std::weak_ptr<CoinsData> weak = row;
        _shop->VideosLeft
            .Subscribe([weak](std::int32_t left) {
                const auto live = weak.lock();
                if (!live) return;
                live->CanBuy.SetValue(left > 0);
                // Shows the videos left over the daily number: 2 left of 5 would read "2/5".
                live->PriceText.SetValue(std::to_string(left) + "/" + std::to_string(kVideosPerDay));
            })
            .AddTo(disposables);
    }
    for (const auto& [type, offer] : _shop->CoinsPremium) {
        const std::shared_ptr<CoinsData> row = Model->Coins.Add();
        row->Type.SetValue(static_cast<int>(type));
        // Without a store price the text keeps its initial value; the row is marked as buyable
        // either way.
        if (std::optional<std::string> price = _inApp->GetCoinsPrice(type)) row->PriceText.SetValue(std::move(*price));
        row->Amount.SetValue(offer.Amount);
        row->CanBuy.SetValue(true);
    }
}

void UIShopController::ClickCoinsByVideo(const CoinsData& row, const Model::ShopModel::ShopEntry& offer) {
    if (_shop->VideosLeft.Value() <= 0 || !_ads->Available()) {
        _events->GodVoice.Execute(kNoAdText);
        return;
    }
    // Balance and target are both fixed at the click, so PlayCoins can later tell whether the
    // balance moved during the ad.
    const std::int32_t balance = _account->Coins.Value();
    const std::int32_t target = ClampedSum(balance, offer.Amount);
    Handle<SceneObject> source = row.ParticleSource.Value();
    _ads->ShowAds([this, alive = std::weak_ptr<bool>(_alive), source, balance, target](bool rewarded) {
        if (!rewarded || !alive.lock()) return;
        // Both forms of the request are built up front, and SendOrSchedule uses one of them.
        SendOrSchedule(Net::RequestBuy(Net::ShopItemGroupEnum::CoinsVideo),
                       std::make_unique<Net::RequestBuy>(Net::ShopItemGroupEnum::CoinsVideo));
        PlayCoins(source, kVideoCoinParticles, balance, target);
    });
}

// Sends no request of its own: a successful purchase only starts the coin flow towards the
// expected balance, and other results leave the coins alone.
void UIShopController::ClickCoinsIap(CoinsShopTypeEnum type, const CoinsData& row,
                                     const Model::ShopModel::ShopEntry& offer) {
    const std::int32_t balance = _account->Coins.Value();
    const std::int32_t target = ClampedSum(balance, offer.Amount);
    Handle<SceneObject> source = row.ParticleSource.Value();
    _inApp->BuyCoins(type, [this, alive = std::weak_ptr<bool>(_alive), source, balance, target](PurchaseResult result) {
        if (result == PurchaseResult::Success && alive.lock()) PlayCoins(source, kStoreCoinParticles, balance, target);
    });
}

// Sends `request` when connected and drops `scheduled`; otherwise hands `scheduled` over to go out
// on the next connection. With no network manager nothing is sent.
void UIShopController::SendOrSchedule(const Net::RequestBuy& request, std::unique_ptr<Net::RequestBuy> scheduled) {
    auto* network = Services::Find<Net::INetworkManager>();
    if (_room->IsConnected()) {
        if (network) network->SendPacket(request);
        return;
    }
    Log::Warning(kNotConnectedText);
    if (network) network->ScheduleOnConnect(std::move(scheduled));
}

void UIShopController::PlayCoins(Handle<SceneObject> source, int count, std::int32_t balanceAtClick,
                                 std::int32_t target) {
    // The expected sum stands only over the balance it was computed from: a balance that moved meanwhile (the
    // server's new balance, a purchase, a reward) is the truer one.
    auto settle = [account = &*_account, balanceAtClick, target] {
        // With 200 coins at the click and an offer of 50, the target is 250. A balance still at
        // 200 becomes 250; one that already reads 250 or 180 is left as it is.
        if (account->Coins.Value() == balanceAtClick) account->SetCoins(target);
    };
    // With no source object there is nowhere for the particles to start, so the balance is settled
    // at once.
    if (!source) {
        settle();
        return;
    }
    Model::ParticleEmitData flow;
    flow.Key = "Gold";
    flow.Space = Model::SourceSpaceEnum::UI;
    flow.Source = source->WorldPosition();
    flow.ParticleCount = count;
    // The balance is raised when the particles finish, not when they start. `settle` holds a plain
    // pointer to the account, so it runs only while the controller still exists.
    flow.OnComplete = [alive = std::weak_ptr<bool>(_alive), settle] {
        if (alive.lock()) settle();
    };
    _particles->Play(std::move(flow));
}

}  // namespace Mitosa::UI
