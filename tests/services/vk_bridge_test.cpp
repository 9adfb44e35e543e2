// The VK log-in through the app's bridge: what the game sends, the JSON that comes back in every shape, and the
// hand-off of answers from the bridge's threads to the main thread.
#include <gtest/gtest.h>

#include <thread>

#include "services/social/vk_node.h"
#include "services/vk/main_thread_dispatcher.h"
#include "social_fixture.h"
#include "support/log_watch.h"

namespace Mitosa::Platform::Testing {
namespace {

using ::Mitosa::Testing::AllowLog;
using ::Mitosa::Testing::CountLogged;
using ::Mitosa::Testing::ExpectLog;
using Net::SocialTypeEnum;

constexpr const char* kGoodLogin = R"({"result":true,"data":{"userId":100001,"accessToken":"vk-secret"}})";
constexpr const char* kGoodUsers = R"({"result":true,"data":{"users":[{"firstName":"Vera","lastName":"Sandbox"}]}})";

class VkBridgeTest : public SocialFixture {
protected:
    // Start() runs in the constructor, so the fixture has been started before any test body makes
    // its first call.
    VkBridgeTest() { Start(); }
};

// A log-in makes two requests in turn: the id in the first answer becomes the argument of the
// second request, and the name in the second answer completes the result. The number 100001
// arrives as a JSON integer and must leave as the text "100001"; "Vera" and "Sandbox" are joined
// by one space.
TEST_F(VkBridgeTest, ALogInSendsTheScopesByNameThenAsksForTheUserAndAnswersWithIdNameAndToken) {
    AllowLog("vk: False False 1");
    Answer answer;
    Controller(SocialTypeEnum::VK).Authorize(answer.Callback());
    // ASSERT stops the test here when no request was made; the next line would otherwise index an
    // empty list.
    ASSERT_EQ(Vk->Scopes.size(), 1u);
    EXPECT_EQ(Vk->Scopes[0], R"(["FRIENDS","OFFLINE"])") << "the permissions of Config/VkConfig, in order";
    Vk->Answer(kGoodLogin);
    ASSERT_EQ(Vk->UserIds.size(), 1u);
    EXPECT_EQ(Vk->UserIds[0], "[100001]") << "a one-element list is an array of that one number";
    Vk->Answer(kGoodUsers);

    ASSERT_EQ(answer.Calls, 1);
    EXPECT_TRUE(answer.Success);
    ASSERT_TRUE(answer.Info);
    EXPECT_EQ(answer.Info->UserId, "100001");
    EXPECT_EQ(answer.Info->UserFullName, "Vera Sandbox");
    EXPECT_EQ(answer.Info->AccessToken, "vk-secret");
    EXPECT_EQ(CountLogged("vk-secret"), 0) << "no token reaches the log";

    // With a token at hand the next log-in answers at once, without the bridge.
    Answer again;
    Controller(SocialTypeEnum::VK).Authorize(again.Callback());
    EXPECT_EQ(again.Calls, 1);
    EXPECT_TRUE(again.Success);
    // The count still stands at 1, so the second call to Authorize has sent no scopes.
    EXPECT_EQ(Vk->Scopes.size(), 1u);
}

TEST_F(VkBridgeTest, EveryBadAnswerIsAFailureThatArrivesOnce) {
    const struct {
        const char* Name;
        // Login answers the first request and Users the second. A null Users marks a row that must
        // fail on the log-in's answer alone.
        const char* Login;
        const char* Users;
        // A text that the log must contain. The line that starts with "vk: " tells how far the
        // users' answer could be read: True True when there is no data, False True when the data
        // has no list, False False 0 when the list is there but empty. A good answer with one user
        // gives False False 1, as in the test above.
        const char* Logged;
    } cases[] = {
        {"refused", R"({"result":false})", nullptr, "Result data is null VKAccessToken: {\"result\":false}"},
        {"not JSON", "<html>busy</html>", nullptr, "not a JSON object"},
        {"success without data", R"({"result":true})", nullptr, "Result data is null VKAccessToken"},
        {"users without data", kGoodLogin, R"({"result":true,"other":1})", "vk: True True "},
        {"users without a list", kGoodLogin, R"({"result":true,"data":{}})", "vk: False True "},
        {"an empty list", kGoodLogin, R"({"result":true,"data":{"users":[]}})", "vk: False False 0"},
        {"users not JSON", kGoodLogin, "{\"result\":tr", "not a JSON object"},
        {"users refused", kGoodLogin, R"({"result":false,"data":{}})", "vk.DoUsersGetRequest, response: False"},
    };
    for (const auto& [name, login, users, logged] : cases) {
        SCOPED_TRACE(name);
        ExpectLog(logged);
        // These three are allowed in each row because one bad answer may log more than the line
        // its row expects.
        AllowLog("Result data is null");
        AllowLog("not a JSON object");
        AllowLog("vk: ");
        Answer answer;
        Controller(SocialTypeEnum::VK).Authorize(answer.Callback());
        Vk->Answer(login);
        if (users) Vk->Answer(users);
        // For the rows without a Users answer this also proves that a failed log-in sends no
        // second request, since that request would still be waiting here.
        EXPECT_TRUE(Vk->Pending.empty());
        EXPECT_EQ(answer.Calls, 1);
        EXPECT_FALSE(answer.Success);
        EXPECT_FALSE(answer.Info);
        EXPECT_GE(CountLogged(logged), 1);
    }
}

TEST_F(VkBridgeTest, AnAnswerFromAnotherThreadReachesTheCallerOnTheMainThreadInTheNextFrame) {
    AllowLog("vk: ");
    Answer answer;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id answeredOn;
    // The wrapper notes the thread before it passes the result on, so that the last check can
    // compare it with the thread of the test.
    Controller(SocialTypeEnum::VK).Authorize([&](bool success, std::optional<Model::LinkedUserInfo> info) {
        answeredOn = std::this_thread::get_id();
        answer.Callback()(success, std::move(info));
    });
    Vk->AnswerFromAnotherThread(kGoodLogin);
    EXPECT_TRUE(Vk->UserIds.empty()) << "nothing runs on the bridge's thread";
    // This frame handles the queued log-in answer, and only then does the request for the user go
    // out. A log-in whose two answers both come from another thread therefore takes two frames.
    Frames(1);
    ASSERT_EQ(Vk->UserIds.size(), 1u);
    Vk->AnswerFromAnotherThread(kGoodUsers);
    EXPECT_EQ(answer.Calls, 0);
    Frames(1);
    EXPECT_EQ(answer.Calls, 1);
    EXPECT_TRUE(answer.Success);
    EXPECT_EQ(answeredOn, mainThread);
}

TEST_F(VkBridgeTest, AnAnswerForANodeThatHasGoneIsDropped) {
    Answer answer;
    Controller(SocialTypeEnum::VK).Authorize(answer.Callback());
    Vk->AnswerFromAnotherThread(kGoodLogin);
    // The order matters: the answer is already queued when the tree is destroyed, so the queued
    // call outlives the node it was meant for. It must then neither call the caller back nor go on
    // to ask the bridge for the user.
    _root.reset();
    Frames(2);
    EXPECT_EQ(answer.Calls, 0);
    EXPECT_TRUE(Vk->UserIds.empty());
}

TEST_F(VkBridgeTest, AQueuedCallThatThrowsIsLoggedAndTheOthersOfTheFrameStillRun) {
    ExpectLog("ActionHolder -> Exception in delayed func: boom");
    VkSDK::MainThreadDispatcher::WarmUp();
    // The queue is fetched on the main thread and handed to the worker, which passes it along with
    // each call.
    const auto queue = VkSDK::MainThreadDispatcher::Queue();
    // The queued calls hold this counter by reference, so it has to live until the frame that runs
    // them.
    int ran = 0;
    std::thread([&] {
        VkSDK::MainThreadDispatcher::CallFromMainThread(queue, [] { throw std::runtime_error("boom"); });
        VkSDK::MainThreadDispatcher::CallFromMainThread(queue, [&] { ++ran; });
    }).join();
    // The join above guarantees that both calls were handed over by now, so a count of 0 means
    // that they are waiting and not merely late.
    EXPECT_EQ(ran, 0);
    Frames(1);
    // The call that throws was queued first. A count of 1 shows that its exception did not end the
    // run through the queue.
    EXPECT_EQ(ran, 1);
    // On the main thread a call runs at once.
    VkSDK::MainThreadDispatcher::CallFromMainThread(queue, [&] { ++ran; });
    EXPECT_EQ(ran, 2);
}

TEST_F(VkBridgeTest, SigningOutForgetsTheTokenAndTellsTheBridge) {
    AllowLog("vk: ");
    Answer answer;
    Controller(SocialTypeEnum::VK).Authorize(answer.Callback());
    Vk->Answer(kGoodLogin);
    Vk->Answer(kGoodUsers);
    // Makes sure there is a link to lose; without it the check after SignOut would pass for a
    // log-in that never worked.
    ASSERT_TRUE(Controller(SocialTypeEnum::VK).IsLinked());
    Controller(SocialTypeEnum::VK).SignOut();
    EXPECT_FALSE(Controller(SocialTypeEnum::VK).IsLinked());
    EXPECT_EQ(Vk->Logouts, 1);
    Answer again;
    Controller(SocialTypeEnum::VK).Authorize(again.Callback());
    // One request from each log-in. A token that had survived SignOut would have answered at once
    // and left the count at 1.
    EXPECT_EQ(Vk->Scopes.size(), 2u) << "a new log-in";
}

}  // namespace
}  // namespace Mitosa::Platform::Testing
