// The moderator's popup over the chat: warn the author of a line, or ban their chat or their nickname for a while.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "binding/command_property.h"
#include "binding/list_element_data.h"
#include "binding/list_property.h"
#include "binding/properties.h"
#include "core/gamestate/game_state_model.h"
#include "model/popups/social_popups.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa::UI {

class UIChatModerationModel final : public UIBaseCanvasModel {
public:
    class ButtonElement final : public Binding::BaseListElementData {
    public:
        Binding::StringProperty Text{""};
        Binding::CommandProperty<> Click;
        std::int32_t Seconds = 0;

        REFLECT_TARGET(ButtonElement, (Binding::BaseListElementData), (Text, Click), (), ())
    };

    Binding::BoolProperty WarnButtonActive{false};
    Binding::CommandProperty<> WarnButton;
    /// The author's name as received, shown with markup off.
    Binding::StringProperty PlayerName{""};
    Binding::ListProperty<ButtonElement> BanChatButtons;
    Binding::ListProperty<ButtonElement> BanNickButtons;

    UILayerEnum Layer() const override { return UILayerEnum::Popups; }

    REFLECT_TARGET(UIChatModerationModel, (UIBaseCanvasModel),
                   (WarnButtonActive, WarnButton, PlayerName, BanChatButtons, BanNickButtons), (), ())
};

/// Shows the request that the chat stored in the moderation context each time the popup opens, with the buttons
/// that the moderator's rights allow. One request is acted on at most once, and only while the popup is
/// `Opened`: a second tap, or one during an animation, does nothing.
class UIChatModerationController final : public UIBaseController<UIChatModerationModel> {
public:
    using Data = Model::ChatModerationData;

    struct BanLength {
        std::string_view Text;
        std::int32_t Seconds;
    };
    static constexpr std::array<BanLength, 4> kChatBans{
        {{"Ban chat 1h", 3600}, {"Ban chat 1d", 86400}, {"Ban chat 7d", 604800}, {"Ban chat 1y", 31536000}}};
    static constexpr std::array<BanLength, 4> kNickBans{
        {{"Ban nick 1h", 3600}, {"Ban nick 1d", 86400}, {"Ban nick 7d", 604800}, {"Ban nick 1y", 31536000}}};

    void SetData(const Data& data);
    void Warn();
    void BanChat(std::int32_t seconds);
    void BanNick(std::int32_t seconds);

protected:
    void OnModelSet() override;
    Task<> OnActivate() override;

private:
    /// Takes the request for the one action it allows; false when it has been used or the popup is not open.
    bool TakeRequest(Data& taken);

    Injected<Core::IGameStateModel> _states;
    Injected<Model::ChatModerationContext> _context;
    Data _data;
    bool _answered = true;

    REFLECT_INJECTABLE(UIChatModerationController, (UIBaseController<UIChatModerationModel>), (), (),
                       (_states, _context))
};

}  // namespace Mitosa::UI
