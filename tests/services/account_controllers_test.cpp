// The three account controllers: following the server's link entries, the Play Games and Facebook log-ins, and
// the social node's lookup of controllers.
#include <gtest/gtest.h>

#include "services/social/disabled_controllers.h"
#include "social_fixture.h"
#include "support/log_watch.h"

namespace Mitosa::Platform::Testing {
namespace {

using ::Mitosa::Testing::AllowLog;
using ::Mitosa::Testing::CountLogged;
using ::Mitosa::Testing::ExpectLog;
using Net::SocialTypeEnum;

// Adds nothing to SocialFixture, which supplies the fake SDKs, the Controller lookup and the
// Answer recorder. It exists to give these tests a suite of their own.
class AccountControllersTest : public SocialFixture {};

TEST_F(AccountControllersTest, AServerEntryGivesAUserWithoutATokenSoTheLogInRunsAgainAndKeepsItsToken) {
    Start();
    // The controller follows the account entries, so the link shows at once without a log-in. The
    // entry brings a name and an id but no token.
    _root->Accounts.SetData(SocialTypeEnum::FB, true, "Server Name", "fb-9");
    Model::IAccountController& facebook = Controller(SocialTypeEnum::FB);
    EXPECT_TRUE(facebook.IsLinked());
    EXPECT_EQ(facebook.GetUserName(), "Server Name");

    Answer answer;
    // Being linked is not enough to answer from memory: without a token the whole log-in runs, and
    // the name from the Graph query replaces the server's.
    facebook.Authorize(answer.Callback());
    EXPECT_EQ(Facebook->Inits, 1);
    ASSERT_TRUE(answer.Success);
    EXPECT_EQ(answer.Info->AccessToken, "fb-token");
    EXPECT_EQ(answer.Info->UserFullName, "Fedor Book");
    EXPECT_EQ(Facebook->Permissions, std::vector<std::string>{"public_profile"});
    EXPECT_EQ(Facebook->Queries, std::vector<std::string>{"/me?fields=first_name,last_name"});

    // A later rebuild from the server keeps this run's token, so no new log-in is needed.
    _root->Accounts.SetData(SocialTypeEnum::FB, true, "Renamed", "fb-9");
    Answer again;
    facebook.Authorize(again.Callback());
    // Still one query, so the second answer came from the stored user. It combines the token of
    // the first log-in with the name from the newer server entry.
    EXPECT_EQ(Facebook->Queries.size(), 1u);
    EXPECT_EQ(again.Info->AccessToken, "fb-token");
    EXPECT_EQ(again.Info->UserFullName, "Renamed");

    _root->Accounts.SetData(SocialTypeEnum::FB, false, std::nullopt, std::nullopt);
    EXPECT_FALSE(facebook.IsLinked());
    EXPECT_EQ(facebook.GetUserId(), "");
    // Unlinking has discarded the user, so this goes through a log-in again, yet Inits stays at 1.
    facebook.Authorize(Answer().Callback());
    EXPECT_EQ(Facebook->Inits, 1) << "the SDK starts once a run";
}

TEST_F(AccountControllersTest, FacebookFailuresAnswerFalseOnceWithTheirLine) {
    Start();
    // Each case gives a name for the trace, a change to a fresh fake and the one log line it must
    // cause.
    const struct {
        const char* Name;
        std::function<void(FakeFacebook&)> Arrange;
        const char* Logged;
    } cases[] = {
        {"error", [](FakeFacebook& sdk) { sdk.LoginError = "denied"; },
         "FB.LogInWithReadPermissions(): Error Response: denied"},
        {"cancelled", [](FakeFacebook& sdk) { sdk.Cancels = true; }, "Facebook: User cancelled login"},
        {"graph error", [](FakeFacebook& sdk) { sdk.Graph = {"boom", std::nullopt}; },
         "FB.API(): Error Response: 'boom'"},
        {"no last name",
         [](FakeFacebook& sdk) { sdk.Graph = {"", std::map<std::string, std::string>{{"first_name", "F"}}}; },
         "FB.API(): Error Response: ''"},
    };
    // The last case has no error text, only a reply without last_name. It must fail all the same,
    // which is why its expected line ends in empty quotes.
    for (const auto& [name, arrange, logged] : cases) {
        SCOPED_TRACE(name);
        ExpectLog(logged);
        *Facebook = FakeFacebook();
        // The fake was reset in place, so the controller still talks to the same object. That
        // controller serves all four cases, so one failure must not block or answer the next
        // attempt.
        arrange(*Facebook);
        Answer answer;
        Controller(SocialTypeEnum::FB).Authorize(answer.Callback());
        EXPECT_EQ(answer.Calls, 1);
        EXPECT_FALSE(answer.Success);
        EXPECT_FALSE(answer.Info);
        // Exactly one line per failure, so the same error is not logged again further up.
        EXPECT_EQ(CountLogged(logged), 1);
    }
}

TEST_F(AccountControllersTest, PlayGamesAlwaysKeepsThePlatformsUserAndTokenEvenOverTheServersEntry) {
    Start();
    // Unlike Facebook's, this entry does not outlast a log-in: the platform's name replaces "From
    // Server" and its token is stored with it.
    _root->Accounts.SetData(SocialTypeEnum::GooglePlay, true, "From Server", "gp-7");
    Answer answer;
    Controller(SocialTypeEnum::GooglePlay).Authorize(answer.Callback());
    ASSERT_TRUE(answer.Success);
    EXPECT_EQ(answer.Info->AccessToken, "gp-token") << "a link request never goes without a token";
    EXPECT_EQ(answer.Info->UserId, "gp-7");
    EXPECT_EQ(answer.Info->UserFullName, "Gala Player");
    EXPECT_EQ(Games->Authentications, 1);
    // The access token must not show up in the log.
    EXPECT_EQ(CountLogged("gp-token"), 0);
}

TEST_F(AccountControllersTest, AFailedPlayGamesSignInAnswersFalseForTheRestOfTheRun) {
    ExpectLog("GooglePlayGames Connection failed: no network");
    Start();
    Games->SignInSucceeds = false;
    Answer first;
    Controller(SocialTypeEnum::GooglePlay).Authorize(first.Callback());
    EXPECT_FALSE(first.Success);
    // The SDK would now succeed, but the first result is kept: the second caller gets false
    // immediately and Authentications stays at 1.
    Games->SignInSucceeds = true;
    Answer second;
    Controller(SocialTypeEnum::GooglePlay).Authorize(second.Callback());
    EXPECT_EQ(second.Calls, 1);
    EXPECT_FALSE(second.Success);
    EXPECT_EQ(Games->Authentications, 1) << "not asked again";
}

TEST_F(AccountControllersTest, MissingPlayServicesAreAFailureWithTheirValue) {
    ExpectLog("GooglePlayGames check failed with value == 2");
    Start();
    // Availability is checked before signing in, so a non-zero value ends the attempt with no
    // authentication and is quoted in the log line.
    Games->Availability = 2;
    Answer answer;
    Controller(SocialTypeEnum::GooglePlay).Authorize(answer.Callback());
    EXPECT_EQ(answer.Calls, 1);
    EXPECT_FALSE(answer.Success);
    EXPECT_EQ(Games->Authentications, 0);
}

TEST_F(AccountControllersTest, TheSocialNodeOffersTheThreeNetworksAndOnlyWhereTheirSdkIsThere) {
    ExpectLog("Controller for social network 'GameCenter' not found");
    Start();
    Model::ISocial& social = *_root->Social;
    // An unsupported network gives a null controller and a log line, so callers have to test the
    // pointer.
    EXPECT_EQ(social.GetController(SocialTypeEnum::GameCenter), nullptr);
    EXPECT_FALSE(social.IsSocialEnabled(SocialTypeEnum::Twitter));
    for (const SocialTypeEnum network : {SocialTypeEnum::VK, SocialTypeEnum::FB, SocialTypeEnum::GooglePlay}) {
        EXPECT_TRUE(social.IsSocialEnabled(network)) << EnumName(network);
    }
    // The two networks this build never offers answer as disabled, and a log-in there never answers.
    int answers = 0;
    // The list type is spelled out because the two addresses have different pointer types, from
    // which no common element type could be deduced.
    for (Model::IAccountController* inert : std::initializer_list<Model::IAccountController*>{
             &AppleGameCenterAccountController::Instance(), &TwitterAccountController::Instance()}) {
        EXPECT_FALSE(inert->IsPlatformEnabled());
        EXPECT_FALSE(inert->IsLinked());
        // The callback would count any answer, whether success or failure. A caller that waits for
        // one from these controllers would wait for ever.
        inert->Authorize([&](bool, std::optional<Model::LinkedUserInfo>) { ++answers; });
    }
    EXPECT_EQ(answers, 0);
}

TEST_F(AccountControllersTest, WithoutTheSdksEveryNetworkSaysItIsUnavailableAndALogInFails) {
    AllowLog("not available on this platform");
    AllowLog("GooglePlayGames check failed");
    Start(false);
    Model::ISocial& social = *_root->Social;
    for (const SocialTypeEnum network : {SocialTypeEnum::VK, SocialTypeEnum::FB, SocialTypeEnum::GooglePlay}) {
        SCOPED_TRACE(EnumName(network));
        EXPECT_FALSE(social.IsSocialEnabled(network));
        Answer answer;
        // The controller exists even without its SDK and answers false exactly once, unlike the
        // inert ones above, which stay silent.
        social.GetController(network)->Authorize(answer.Callback());
        EXPECT_EQ(answer.Calls, 1);
        EXPECT_FALSE(answer.Success);
    }
}

}  // namespace
}  // namespace Mitosa::Platform::Testing
