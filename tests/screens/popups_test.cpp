// The confirmation, update and block popups and the coin header inside the whole client: each answers once per
// request and only while it is open, the block runs on real time, and the balance counts to each new value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/states/popup_states.h"
#include "engine/base/frame_time.h"
#include "model/account/account_info_model.h"
#include "model/room/screen_block_model.h"
#include "screens/dialogs/ui_confirmation.h"
#include "screens/dialogs/ui_screen_block.h"
#include "screens/dialogs/ui_update_confirmation.h"
#include "screens/shop/ui_wallet_header.h"
#include "screens_fixture.h"

namespace Mitosa::Screens::Testing {
namespace {

using Core::StateSwitchFlagsEnum;
using Model::ConfirmationResultEnum;
using Model::UIConfirmationRequest;
using UI::UIConfirmationController;
using UI::UIConfirmationModel;

// Answers keeps every result given to a request sent through Ask, in order, so comparing it with a
// whole vector checks the value and the count in one step.
class PopupsTest : public ScreensTest {
protected:
    /// Stores the request and opens the popup as a caller does; each answer is kept and closes the popup.
    void Ask(UIConfirmationRequest request) {
        // The answer itself leaves the popup's state, so any later tap in the same test reaches a
        // popup that is already on its way out.
        auto callback = [this](ConfirmationResultEnum result) {
            Answers.push_back(result);
            States().Back();
        };
        // Overwrites whatever callback the request was built with, which is why the tests pass
        // nullptr.
        request.Callback = callback;
        // The request goes into the shared context before the state switch, so the popup finds it
        // there from the moment it starts to open.
        Shared<Model::ConfirmationContext>().Data = std::move(request);
        // Additive lays the popup over the menu, and Back() in the callback takes it off again. A
        // failed ASSERT returns from Ask only, so each test follows the call with its own ASSERT
        // on Reach.
        ASSERT_TRUE(States().Set<App::CommonConfirmationState>(StateSwitchFlagsEnum::Additive));
    }
    UIConfirmationModel& Popup() { return ScreenModel<UIConfirmationModel>(); }

    std::vector<ConfirmationResultEnum> Answers;
};

TEST_F(PopupsTest, AConfirmationIsAnsweredOnceAndOnlyWhileOpen) {
    LaunchToQuietMenu();
    Ask(UIConfirmationRequest::OkCancel("Leave the battle?", "Your cells stay on the board.", nullptr));
    ASSERT_TRUE(Reach<UIConfirmationController>(UIStateEnum::Opening));
    // Reach stopped at Opening, so this tap lands in the middle of the transition and must be
    // dropped, not kept for later.
    Popup().Ok.Invoke();
    EXPECT_TRUE(Answers.empty()) << "a tap while it opens";
    ASSERT_TRUE(Reach<UIConfirmationController>(UIStateEnum::Opened));
    EXPECT_EQ(Popup().TitleText.Value(), "Leave the battle?");
    EXPECT_EQ(Popup().MessageText.Value(), "Your cells stay on the board.");
    EXPECT_TRUE(Popup().OkEnabled.Value() && Popup().CancelEnabled.Value());
    Popup().Ok.Invoke();
    // No frame runs between these three taps. The first has already answered, so neither a second
    // Ok nor a Cancel may add to the list.
    Popup().Ok.Invoke();
    Popup().Cancel.Invoke();
    EXPECT_EQ(Answers, std::vector<ConfirmationResultEnum>{ConfirmationResultEnum::Ok});
    // The same popup serves the next request, so it has to be fully closed before Ask is called
    // again.
    ASSERT_TRUE(Reach<UIConfirmationController>(UIStateEnum::Closed));

    // A request with OK alone has no title and no Cancel; its close control answers Cancel.
    Ask(UIConfirmationRequest::Ok("Saved.", nullptr));
    ASSERT_TRUE(Reach<UIConfirmationController>(UIStateEnum::Opened));
    EXPECT_EQ(Popup().TitleText.Value(), "");
    EXPECT_FALSE(Popup().CancelEnabled.Value());
    Popup().Close.Invoke();
    EXPECT_EQ(Answers,
              (std::vector<ConfirmationResultEnum>{ConfirmationResultEnum::Ok, ConfirmationResultEnum::Cancel}));
    ASSERT_TRUE(Reach<UIConfirmationController>(UIStateEnum::Closing));
    // Answers holds two results by now, one for each request; a third would mean that the closing
    // popup still listens.
    Popup().Cancel.Invoke();
    EXPECT_EQ(Answers.size(), 2u) << "a tap while it closes";
}

TEST_F(PopupsTest, ARequestStoredWhileThePopupIsOpenTakesItsPlace) {
    LaunchToQuietMenu();
    Ask(UIConfirmationRequest::OkCancel("Leave the clan?", nullptr));
    ASSERT_TRUE(Reach<UIConfirmationController>(UIStateEnum::Opened));
    std::vector<ConfirmationResultEnum> second;
    // Written straight into the context, without Ask: no state switch happens and no frame runs,
    // so the texts checked next must follow the data at once. The callback fills its own list,
    // which shows which of the two requests was answered.
    Shared<Model::ConfirmationContext>().Data =
        UIConfirmationRequest::Ok("Update the game", "This version is too old.",
                                  [&](ConfirmationResultEnum result) { second.push_back(result); });
    EXPECT_EQ(Popup().TitleText.Value(), "Update the game");
    EXPECT_EQ(Popup().MessageText.Value(), "This version is too old.");
    EXPECT_FALSE(Popup().CancelEnabled.Value());
    Popup().Ok.Invoke();
    EXPECT_TRUE(Answers.empty()) << "the request replaced is never answered";
    EXPECT_EQ(second, std::vector<ConfirmationResultEnum>{ConfirmationResultEnum::Ok});
}

TEST_F(PopupsTest, TheUpdatePopupCountsADoubleTapOnce) {
    LaunchToQuietMenu();
    // This popup is opened through its controller, not through a state, so the handler closes it
    // with ActivateUI(false) where Ask's would call Back().
    auto& popup = Screen<UI::UIUpdateConfirmationController>();
    auto& model = ScreenModel<UI::UIUpdatePopupModel>();
    std::vector<bool> answers;
    popup.Open([&](bool update) {
        answers.push_back(update);
        popup.ActivateUI(false);
    });
    // No frame has run since Open, so this tap comes too early. Had it counted, the list would
    // start with true.
    model.Confirm.Invoke();
    ASSERT_TRUE(Reach<UI::UIUpdateConfirmationController>(UIStateEnum::Opened));
    model.RemindLater.Invoke();
    model.RemindLater.Invoke();
    // A yes after the no: it would add true to the list, so {false} rules out both the double tap
    // and a change of mind.
    model.Confirm.Invoke();
    EXPECT_EQ(answers, std::vector<bool>{false});
    ASSERT_TRUE(Reach<UI::UIUpdateConfirmationController>(UIStateEnum::Closed));

    // This handler does not call ActivateUI(false), so the Confirm after Close is refused without
    // the caller having closed anything.
    popup.Open([&](bool update) { answers.push_back(update); });
    ASSERT_TRUE(Reach<UI::UIUpdateConfirmationController>(UIStateEnum::Opened));
    model.Close.Invoke();
    model.Confirm.Invoke();
    EXPECT_EQ(answers, (std::vector<bool>{false, false})) << "the close control is a no";
}

TEST_F(PopupsTest, ABlockRunsOnRealTimeUntilItEndsOrIsReplaced) {
    LaunchToQuietMenu();
    auto& block = Shared<Model::ScreenBlockModel>();
    auto& shown = ScreenModel<UI::UIScreenBlockModel>();
    ASSERT_NE(Screen<UI::UIScreenBlockController>().State(), UIStateEnum::Closed) << "open for the whole run";
    // Turns seconds into whole frames. Adding 0.5 before the cast rounds to the nearest frame: a
    // quotient of 244.9999 gives 245, where plain truncation would lose one.
    const auto seconds = [this](double time) { Frames(static_cast<int>(time / kFrame + 0.5)); };

    block.FeedBlock(5, "Buying");
    EXPECT_TRUE(shown.IsBlocked.Value());
    EXPECT_EQ(shown.Text.Value(), "Buying");
    seconds(2);
    block.Release();
    EXPECT_FALSE(shown.IsBlocked.Value()) << "a release ends it at once";

    block.FeedBlock(5, "");
    seconds(2);
    // The first request began at 0 and would end at 5; this one begins at 2 and ends at 7. The
    // checks fall at 6.9, still blocked, and at 7.1, free.
    block.FeedBlock(5, "Again");
    seconds(4.9);
    EXPECT_TRUE(shown.IsBlocked.Value()) << "the second request counts from its own start";
    seconds(0.2);
    EXPECT_FALSE(shown.IsBlocked.Value());

    // Game time stands still; the block does not.
    FrameTime::Current().TimeScale = 0;
    block.FeedBlock(1, "");
    seconds(1.1);
    EXPECT_FALSE(shown.IsBlocked.Value());
    // The checks above are EXPECTs, which do not leave the test, so the scale is restored even
    // when one fails.
    FrameTime::Current().TimeScale = 1;
}

TEST_F(PopupsTest, TheCoinHeaderCountsToEachNewBalance) {
    LaunchToQuietMenu();
    auto& header = ScreenModel<UI::UIWalletHeaderModel>();
    auto& account = *Root().AccountInfoModel;
    account.Coins = 100;
    Frames(40);
    EXPECT_EQ(header.CoinsAmount.Value(), 100);
    account.Coins = 101;
    EXPECT_EQ(header.CoinsAmount.Value(), 101) << "one more shows at once";
    // A step of 50 is counted over several frames: after ten the number must be strictly between
    // 101 and 151.
    account.Coins = 151;
    Frames(10);
    const int midway = header.CoinsAmount.Value();
    EXPECT_GT(midway, 101);
    EXPECT_LT(midway, 151);
    // The balance drops while the header is still counting up. Starting over from 151 would show
    // more than midway after one frame; equality is allowed because one frame may not move a whole
    // number.
    account.Coins = 51;
    Frames(1);
    EXPECT_LE(header.CoinsAmount.Value(), midway) << "a new count starts from the number shown";
    EXPECT_GT(header.CoinsAmount.Value(), 51);
    Frames(40);
    EXPECT_EQ(header.CoinsAmount.Value(), 51);

    Screen<UI::UIWalletHeaderController>().Configure(true);
    EXPECT_TRUE(header.ScoreEnabled.Value());
    Root().GameModel->MaxMass = 1234;
    EXPECT_EQ(header.ScoreText.Value(), "1234");
}

}  // namespace
}  // namespace Mitosa::Screens::Testing
