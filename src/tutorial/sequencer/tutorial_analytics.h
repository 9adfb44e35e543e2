// How long each tutorial scene took, kept in the preferences and reported as analytics events.
#pragma once

#include <string_view>

namespace Mitosa::Tutorial {

/// The keys survive restarts. The events go straight to the platform's analytics, not through the game's own.
class TutorialAnalytics {
public:
    /// Index of the last scene whose time was recorded.
    static constexpr std::string_view TUTORIAL_ANALYTICS_LAST_SCENE_ID = "TutorialAnalyticsLastSceneId";
    /// The value handed to `PrepareAnalytics`.
    static constexpr std::string_view TUTORIAL_ANALYTICS_FINAL_SCENE_ID = "TutorialAnalyticsFinalSceneId";
    /// Seconds summed over the recorded scenes.
    static constexpr std::string_view TUTORIAL_ANALYTICS_TOTAL_TIME = "TutorialAnalyticsTotalTime";
    /// 0 while the final report is due, 1 once it has gone.
    static constexpr std::string_view TUTORIAL_ANALYTICS_SEND = "TutorialAnalyticsSend";

    /// The scene name reported when the last recorded scene is the final one.
    static constexpr int kCompletedSceneNumber = 100;

    /// Makes the final report due again, for a tutorial whose final scene id is `scenesCount`.
    void PrepareAnalytics(int scenesCount);
    /// Reports "tutorialTime" for the scene and adds its time to the stored total.
    void SceneAnalytics(int sceneIndex, float timeSec);
    /// Reports "tutorialLastScene" once, when a report is due; a preferences store without the keys has none due.
    static void TrySendAnalytics();

    float TotalTime() const { return _totalTime; }

private:
    float _totalTime = 0.0f;
};

}  // namespace Mitosa::Tutorial
