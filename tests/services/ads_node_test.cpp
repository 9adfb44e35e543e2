// The rewarded videos against a service driven by hand: one answer per show, true only for a video watched to
// the end and only to its own viewer, and the reloads after failures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/ads/ads_node.h"
#include "services_fixture.h"
#include "support/log_watch.h"

namespace Mitosa::Platform::Testing {
namespace {

using Mitosa::Testing::AllowLog;
using Mitosa::Testing::ExpectLog;
using testing::ElementsAre;

// Puts the ads node under a rewarded-video service that does no more than count loads and shows,
// so a video loads, fails or ends only when a test says so. The fixture provides the service, then
// initialises the tree, which hands over the listener the tests speak through. A test reports an
// event to that listener, steps the virtual clock where the node waits, and compares the counters
// and the answers its callbacks recorded.
class ManualVideos final : public IRewardedVideoService {
public:
    void Initialize(const std::string& gameId, bool /*testMode*/,
                    std::weak_ptr<IRewardedVideoListener> listener) override {
        GameId = gameId;
        Listener = std::move(listener);
    }
    void Load(const std::string& /*placement*/) override { ++Loads; }
    void Show(const std::string& /*placement*/) override { ++Shows; }
    bool IsShowing() const override { return false; }
    double SecondsLeft() const override { return 0.0; }
    void Skip() override {}

    // Needs Initialize to have run first. The shared_ptr from lock() is gone on return, so the
    // reference holds only while something else owns the listener.
    IRewardedVideoListener& Tell() { return *Listener.lock(); }

    std::string GameId;
    std::weak_ptr<IRewardedVideoListener> Listener;
    int Loads = 0;
    int Shows = 0;
};

class AdsRoot final : public Core::RootUpdaterNode {
public:
    AdsNode* Ads = nullptr;

protected:
    void OnConstruct() override {
        auto node = std::make_unique<AdsNode>();
        Ads = node.get();
        AddNode(std::move(node));
    }
    REFLECT_INJECTABLE(AdsRoot, (Core::RootUpdaterNode), (), (), ())
};

class AdsNodeTest : public testing::Test {
protected:
    AdsNodeTest() {
        auto videos = std::make_unique<ManualVideos>();
        _videos = videos.get();
        // Must come before InitNodes, during which the service receives its game id and listener.
        // The raw pointer is taken first because the move empties the unique_ptr.
        PlatformSdk::Current().ProvideRewardedVideo(std::move(videos));
        Task<> start = Core::NodeTree::InitNodes(_root.get());
        EXPECT_TRUE(start.IsCompleted());
        AllowLog("Rewarded video");
        AllowLog("The ad was");
    }

    Model::IAds& Ads() { return *_root->Ads; }
    const std::string& Placement() { return _placement; }

    void Loaded() {
        _videos->Tell().OnAdLoaded(_placement);
        ASSERT_TRUE(Ads().Available());
    }

    // Captures the vector by reference, so it must live as long as the callback can still be
    // called. The vector's size also shows how often a request was answered, which a single flag
    // would hide.
    Model::IAds::Callback Recorder(std::vector<bool>& answers) {
        return [&answers](bool rewarded) { answers.push_back(rewarded); };
    }

    // Declared before the tree so that it is built first and, as members are destroyed in reverse
    // order, outlives it.
    Engine _engine{EngineOptions{.VirtualClock = true}};
    ManualVideos* _videos = nullptr;
    std::string _placement = AdsNode::REWARDED_AD_UNIT_ID;
    Core::NodeOwner<AdsRoot> _root = Core::MakeNode<AdsRoot>();
};

TEST_F(AdsNodeTest, AVideoWatchedToTheEndAnswersTrueFiveFramesLaterAndTheNextOneLoadsAtOnce) {
    EXPECT_EQ(_videos->GameId, "mitosa-rewarded");
    _videos->Tell().OnInitializationComplete();
    EXPECT_EQ(_videos->Loads, 1);
    Loaded();
    std::vector<bool> answers;
    Ads().ShowAds(Recorder(answers));
    EXPECT_EQ(_videos->Shows, 1);
    EXPECT_FALSE(Ads().Available());

    ExpectLog("The ad was successfully shown.");
    _videos->Tell().OnAdShowComplete(Placement(), AdShowCompletion::Completed);
    EXPECT_EQ(_videos->Loads, 2);
    // Stops one frame short of the delay, then goes one frame past it, which pins the answer to
    // the end of the wait without depending on which side of the frame it falls.
    _engine.Step(0.02, AdsNode::kRewardDelayFrames - 1);
    EXPECT_TRUE(answers.empty());
    _engine.Step(0.02, 2);
    EXPECT_THAT(answers, ElementsAre(true));
}

TEST_F(AdsNodeTest, TheRewardGoesToItsViewerEvenWhenTheNextVideoIsRequestedWithinTheWait) {
    Loaded();
    std::vector<bool> viewer;
    Ads().ShowAds(Recorder(viewer));
    _videos->Tell().OnAdShowComplete(Placement(), AdShowCompletion::Completed);
    // No frame has run since the first video ended, so its reward is still waiting when the second
    // video is loaded and shown.
    Loaded();
    std::vector<bool> next;
    Ads().ShowAds(Recorder(next));
    _engine.Step(0.02, AdsNode::kRewardDelayFrames + 1);
    EXPECT_THAT(viewer, ElementsAre(true));
    EXPECT_TRUE(next.empty());
    // A skipped video is answered inside the call, with no frames stepped.
    _videos->Tell().OnAdShowComplete(Placement(), AdShowCompletion::Skipped);
    EXPECT_THAT(next, ElementsAre(false));
}

TEST_F(AdsNodeTest, EveryOtherEndAnswersFalseOnce) {
    std::vector<bool> answers;
    ExpectLog("The rewarded video is not ready");
    Ads().ShowAds(Recorder(answers));
    EXPECT_EQ(_videos->Shows, 0);

    Loaded();
    Ads().ShowAds(Recorder(answers));
    // A second requester while the first video shows and none has loaded: false at once, the first keeps its own.
    Ads().ShowAds(Recorder(answers));
    EXPECT_THAT(answers, ElementsAre(false, false));
    _videos->Tell().OnAdShowComplete(Placement(), AdShowCompletion::Unknown);
    // The Unknown end has already used up the callback. This late Completed finds nobody to
    // reward, and the frames stepped next would bring out a delayed true.
    _videos->Tell().OnAdShowComplete(Placement(), AdShowCompletion::Completed);
    _engine.Step(0.02, AdsNode::kRewardDelayFrames + 1);
    EXPECT_THAT(answers, ElementsAre(false, false, false));

    Loaded();
    Ads().ShowAds(Recorder(answers));
    _videos->Tell().OnAdShowFailure(Placement(), AdShowError::AlreadyShowing, "busy");
    EXPECT_THAT(answers, ElementsAre(false, false, false, false));
    const int loads = _videos->Loads;
    _engine.Step(1.0, 6);
    EXPECT_EQ(_videos->Loads, loads);
}

TEST_F(AdsNodeTest, FailuresOfThePassingKindsReloadOnceFiveSecondsAfterTheLast) {
    struct Case {
        AdLoadError Error;
        int Reloads;
    };
    for (const Case& c : {Case{AdLoadError::NoFill, 1}, Case{AdLoadError::Timeout, 1}, Case{AdLoadError::Unknown, 1},
                          Case{AdLoadError::InvalidArgument, 0}, Case{AdLoadError::InternalError, 0}}) {
        const int before = _videos->Loads;
        _videos->Tell().OnAdFailedToLoad(Placement(), c.Error, "no");
        _engine.Step(1.0, 6);
        EXPECT_EQ(_videos->Loads - before, c.Reloads) << EnumName(c.Error);
    }

    const int before = _videos->Loads;
    _videos->Tell().OnAdFailedToLoad(Placement(), AdLoadError::NoFill, "no");
    _engine.Step(1.0, 3);
    // The second failure comes 3 s after the first and restarts the wait. At 7 s a timer kept from
    // the first would have fired at 5 s, but only 4 s have passed since the second; 2 s more bring
    // the single reload.
    _videos->Tell().OnAdShowFailure(Placement(), AdShowError::NoConnection, "offline");
    _engine.Step(1.0, 4);
    EXPECT_EQ(_videos->Loads, before);
    _engine.Step(1.0, 2);
    EXPECT_EQ(_videos->Loads, before + 1);
}

}  // namespace
}  // namespace Mitosa::Platform::Testing
