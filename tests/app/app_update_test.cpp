// The update offer and the outdated-client prompt in the whole client, with the sandbox's update service: the
// offer after the launch, the pauses after each decline, a download that fails, and the prompt that ends the offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/update/google_app_update_node.h"
#include "client_fixture.h"
#include "engine/base/date_time.h"
#include "engine/desktop/sandbox_accounts.h"
#include "model/room/core_events.h"
#include "model/room/server_list_model.h"
#include "screens/dialogs/ui_confirmation.h"
#include "screens/dialogs/ui_update_confirmation.h"
#include "storage/app_update_storage.h"
#include "storage/local_storage.h"
#include "ui/manager/ui_manager_node.h"

namespace Mitosa::App::Testing {
namespace {

using ::Mitosa::Testing::AllowLog;
using ::Mitosa::Testing::CountLogged;
using ::Mitosa::Testing::ExpectLog;

// Drives the update offer through its real screens and collects the messages shown to the player.
// The accessors look everything up anew at each call, since the engine may be replaced and the
// update node may vanish during a test.
class AppUpdateTest : public ClientFixture {
protected:
    /// The client with its real screens and the sandbox's services, in the menu with the offer open.
    void LaunchToOffer(UpdateOutcome download = UpdateOutcome::Downloaded) {
        SandboxSettings& sandbox = UseSandboxServices();
        // The offered version and the download's outcome are set before the launch, as the offer
        // opens on its own after it.
        sandbox.OfferedVersionCode = 42;
        sandbox.DownloadOutcome = download;
        LaunchToMenu(false);
        _toasts = Root().Resolve<Model::CoreEvents>()->GodVoice.Subscribe(
            [this](const std::string& text) { Toasts.push_back(text); });
        ASSERT_TRUE(FramesUntil([&] { return Offer().State() == UI::UIStateEnum::Opened; }));
    }
    // The handler writes into `Toasts`, a member of this class, so it is detached before the
    // members go.
    ~AppUpdateTest() override { _toasts.Dispose(); }

    UI::UIManager& Screens() { return Root().GetNodeInChildren<UI::UIManagerNode>()->Manager(); }
    UI::UIUpdateConfirmationController& Offer() {
        return *Screens().GetController<UI::UIUpdateConfirmationController>();
    }
    UI::UIConfirmationController& Prompt() { return *Screens().GetController<UI::UIConfirmationController>(); }
    GoogleAppUpdateNode* UpdateNode() { return Root().GetNodeInChildren<GoogleAppUpdateNode>(); }
    Storage::AppUpdateStorage& Stored() {
        return Root().Resolve<Storage::ILocalStorage>()->Get<Storage::AppUpdateStorage>();
    }
    // Fractions of a day until the offer may return; negative once the date has passed.
    double DaysToNextOffer() { return (Stored().NextRequestDate.Value() - DateTime::UtcNow()).TotalDays(); }

    std::vector<std::string> Toasts;
    DisposableHandle _toasts;
};

// The first decline goes through the dialog; the later ones call `DelayUpdate` directly, which
// spares waiting for days to pass.
TEST_F(AppUpdateTest, EachDeclineOfAVersionWaitsOneThreeThenSevenDaysAndANewerVersionStartsOver) {
    LaunchToOffer();
    // A double tap is one decline.
    Offer().Model->RemindLater.Invoke();
    Offer().Model->RemindLater.Invoke();
    ASSERT_TRUE(FramesUntil([&] { return Offer().State() == UI::UIStateEnum::Closed; }));
    EXPECT_EQ(Stored().LastBuildNumber.Value(), 42);
    // Two taps but one attempt: the second must not push the delay on to three days.
    EXPECT_EQ(Stored().Attempts.Value(), 1);
    EXPECT_NEAR(DaysToNextOffer(), 1.0, 0.01);
    EXPECT_FALSE(UpdateNode()->CanAskUser());

    GoogleAppUpdateNode& node = *UpdateNode();
    // These are declines two, three and four of version 42; the pause stays at seven days from the
    // third on.
    for (const double days : {3.0, 7.0, 7.0}) {
        node.DelayUpdate(42);
        EXPECT_NEAR(DaysToNextOffer(), days, 0.01);
    }
    EXPECT_EQ(Stored().Attempts.Value(), 4);
    // Another version number resets the count: attempts go from 4 back to 1 and the pause from
    // seven days to one.
    node.DelayUpdate(43);
    EXPECT_EQ(Stored().Attempts.Value(), 1);
    EXPECT_NEAR(DaysToNextOffer(), 1.0, 0.01);

    // Once the date has passed the offer may come again; no update clears the schedule.
    Stored().NextRequestDate.SetValue(DateTime::UtcNow().AddDays(-0.001));
    // The date was moved 0.001 days, or 86.4 seconds, into the past.
    EXPECT_TRUE(node.CanAskUser());
    node.ResetUpdateInfo();
    EXPECT_EQ(Stored().Attempts.Value(), 0);
    EXPECT_EQ(Stored().NextRequestDate.Value(), DateTime::MinValue);
    EXPECT_TRUE(Toasts.empty());
}

// Both outcomes run through the same steps. The failed download comes first and must stop after
// the first message, with no install.
TEST_F(AppUpdateTest, OnlyAFinishedDownloadIsAnnouncedAndInstalled) {
    for (const UpdateOutcome outcome : {UpdateOutcome::Failed, UpdateOutcome::Downloaded}) {
        SCOPED_TRACE(EnumName(outcome));
        // A client left from the pass before is replaced. The subscription is dropped while its
        // engine still exists, and the old messages are cleared so that each pass compares only
        // its own.
        if (_engine) {
            _toasts.Dispose();
            _engine.reset();
            StartEngine();
            Toasts.clear();
        }
        // The log counts span both passes, so each pass compares against its own starting point.
        const int downloadsBefore = CountLogged("Sandbox: downloading version 42");
        const int installsBefore = CountLogged("the update would install now");
        LaunchToOffer(outcome);
        Offer().Model->Confirm.Invoke();
        Offer().Model->Confirm.Invoke();
        Frames(10);
        // Leaves time for the download to end, well or badly, before the messages are compared as
        // a complete list.
        Frames(static_cast<int>(2.5 / kFrame));
        const bool downloaded = outcome == UpdateOutcome::Downloaded;
        std::vector<std::string> expected{"Downloading the update…"};
        if (downloaded) expected.push_back("The update is ready to install");
        EXPECT_EQ(Toasts, expected);
        EXPECT_EQ(CountLogged("Sandbox: downloading version 42") - downloadsBefore, 1) << "one update for a double tap";
        EXPECT_EQ(CountLogged("the update would install now") - installsBefore, downloaded ? 1 : 0);
    }
}

// The prompt replaces the offer: the signal comes while the offer is open, and the player must end
// up with one dialog, not two.
TEST_F(AppUpdateTest, AnOutdatedClientEndsTheOfferAndPromptsToGoToTheStore) {
    ExpectLog("Links cannot be opened on this platform: https://play.google.com/store/apps/details?id=");
    LaunchToOffer();
    Root().ServerListModel->GameVersionOutdated.Execute();
    // Checked with no frame in between, so the node has to be gone as soon as the signal returns.
    EXPECT_EQ(UpdateNode(), nullptr) << "the offer is gone for the rest of the run";
    ASSERT_TRUE(FramesUntil(
        [&] { return Offer().State() == UI::UIStateEnum::Closed && Prompt().State() == UI::UIStateEnum::Opened; }));
    EXPECT_EQ(Prompt().Model->TitleText.Value(), "Time to update");
    // A second signal asks again and destroys nothing twice.
    Root().ServerListModel->GameVersionOutdated.Execute();
    ASSERT_TRUE(FramesUntil([&] { return Prompt().State() == UI::UIStateEnum::Opened; }));
    // Two taps on the button may open the store page only once, which the log count at the end
    // confirms.
    Prompt().Ok();
    Prompt().Ok();
    ASSERT_TRUE(FramesUntil([&] { return Prompt().State() == UI::UIStateEnum::Closed; }));
    EXPECT_EQ(CountLogged("Links cannot be opened"), 1);
}

}  // namespace
}  // namespace Mitosa::App::Testing
