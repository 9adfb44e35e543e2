/*
 * Counts frames over a fixed window and, when it runs out, writes frame rate, ping and received
 * traffic as one text. The stored setting switches the visibility alone; counting in `OnUpdate`
 * does not depend on it.
 */
#include "screens/battle/ui_ping_fps.h"

#include <cstdint>

#include "engine/base/format.h"
#include "engine/base/frame_time.h"
#include "engine/base/math.h"
#include "engine/base/services.h"
#include "net/manager/network_manager_api.h"
#include "storage/settings_storage.h"

namespace Mitosa::UI {

namespace {

constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;
/// What rounding leaves of a window that the frames filled.
constexpr double kSlack = 1e-6;

}  // namespace

void UIPingFpsController::OnModelSet() {
    _binding = BindSettings();
}

Task<> UIPingFpsController::BindSettings() {
    Storage::SettingsStorage* settings = co_await _storage->GetAsync<Storage::SettingsStorage>();
    settings->PingFps.Subscribe([this](bool shown) { Model->IsVisible.SetValue(shown); }).AddTo(Disposables);
    _timeLeft = UPDATE_INTERVAL;
    Model->Text.SetValue(Format(FORMAT, "0", "0", "0"));
}

void UIPingFpsController::OnUpdate() {
    _timeLeft -= FrameTime::Current().UnscaledDeltaTime;
    ++_frames;
    // Repeated subtraction can leave a tiny remainder instead of 0, which would otherwise cost the
    // window one more frame.
    if (_timeLeft > kSlack) return;
    const float fps = static_cast<float>(_frames) / UPDATE_INTERVAL;
    // The ping is scaled by 1000 and cut, not rounded: 0.0459 shows as 45.
    const int ping = TruncateToInt(static_cast<double>(_network->SmoothPing.Value()) * 1000.0);
    const auto* network = Services::Find<Net::INetworkManager>();
    // Without a network manager the traffic shows as 0.
    const std::int64_t received = network ? network->GetBytesReceived() : 0;
    const auto traffic = static_cast<float>(static_cast<double>(received) / kBytesPerMegabyte);
    Model->Text.SetValue(Format(FORMAT, fps, ping, traffic));
    _frames = 0;
    // The window restarts in full, and a late frame's overshoot is not carried over.
    _timeLeft = UPDATE_INTERVAL;
}

}  // namespace Mitosa::UI
