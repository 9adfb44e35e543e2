/*
 * Runs the start-up work as one coroutine that activation starts and a member holds, so that the
 * first failing step skips those after it.
 */
#include "app/game_init_node.h"

#include "engine/base/log_failure.h"
#include "model/states.h"
#include "services/analytics/analytics_manager.h"
#include "storage/settings_storage.h"
#include "ui/localization/localization_service.h"

namespace Mitosa::App {

void GameInitNode::OnAfterActivate() {
    _loading = LogFailure(Load());
}

Task<> GameInitNode::Load() {
    Storage::SettingsStorage* settings = co_await _storage->GetAsync<Storage::SettingsStorage>();
    Platform::AnalyticsManager::Instance().Init();
    co_await Core::Localization::LocalizationService::SetLocaleAsync(settings->Locale.Value());
    // Comes last, so the language is already applied when the menu state begins.
    _state->Reset<DisconnectedState>();
}

}  // namespace Mitosa::App
