/*
 * Sends each scene's time at once but keeps the closing summary in the preferences, so a static
 * call can send it even in a later run. PrepareAnalytics must come first to mark the summary as
 * due.
 */
#include "tutorial/sequencer/tutorial_analytics.h"

#include <string>

#include "engine/base/services.h"
#include "engine/io/analytics_service.h"
#include "engine/io/preferences.h"

namespace Mitosa::Tutorial {

namespace {

std::string SceneName(int number) {
    return "scene_" + std::to_string(number);
}

}  // namespace

void TutorialAnalytics::PrepareAnalytics(int scenesCount) {
    Preferences& preferences = Services::Get<Preferences>();
    preferences.SetInt(TUTORIAL_ANALYTICS_SEND, 0);
    preferences.SetInt(TUTORIAL_ANALYTICS_FINAL_SCENE_ID, scenesCount);
}

void TutorialAnalytics::SceneAnalytics(int sceneIndex, float timeSec) {
    AnalyticsService::Current().SendCustomEvent(
        {"tutorialTime", {{"sceneName", SceneName(sceneIndex)}, {"time", timeSec}}});
    // The sum lives in this object and overwrites the stored one: times of 2.5 and 4 store 2.5,
    // then 6.5.
    _totalTime += timeSec;
    Preferences& preferences = Services::Get<Preferences>();
    preferences.SetInt(TUTORIAL_ANALYTICS_LAST_SCENE_ID, sceneIndex);
    preferences.SetFloat(TUTORIAL_ANALYTICS_TOTAL_TIME, _totalTime);
}

void TutorialAnalytics::TrySendAnalytics() {
    Preferences& preferences = Services::Get<Preferences>();
    if (preferences.GetInt(TUTORIAL_ANALYTICS_SEND, 1) != 0) return;
    // Marked before sending, so a second call sends nothing.
    preferences.SetInt(TUTORIAL_ANALYTICS_SEND, 1);
    // The two defaults differ so that missing ids never count as a completed tutorial.
    const int finalId = preferences.GetInt(TUTORIAL_ANALYTICS_FINAL_SCENE_ID, -2);
    const int lastId = preferences.GetInt(TUTORIAL_ANALYTICS_LAST_SCENE_ID, -1);
    const float totalTime = preferences.GetFloat(TUTORIAL_ANALYTICS_TOTAL_TIME, 0.0f);
    // With a final id of 8, a last id of 8 gives "scene_100" and 3 gives "scene_3".
    const int reported = lastId == finalId ? kCompletedSceneNumber : lastId;
    AnalyticsService::Current().SendCustomEvent(
        {"tutorialLastScene", {{"sceneName", SceneName(reported)}, {"totalTime", totalTime}}});
}

}  // namespace Mitosa::Tutorial
