// The diagnostic line: frame rate, ping and the traffic received, refreshed every second and a half.
#pragma once

#include <string_view>

#include "binding/properties.h"
#include "engine/base/task.h"
#include "model/room/network_model.h"
#include "storage/local_storage.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa::UI {

class UIPingFpsModel final : public UIBaseCanvasModel {
public:
    Binding::BoolProperty IsVisible{false};
    Binding::StringProperty Text;

    UILayerEnum Layer() const override { return UILayerEnum::Common; }

    REFLECT_TARGET(UIPingFpsModel, (UIBaseCanvasModel), (IsVisible, Text), (), ())
};

/// The line is shown while the settings ask for it, and computed either way. The frame rate is the frames of a
/// window over the nominal `UPDATE_INTERVAL`, not over the time that really passed.
class UIPingFpsController final : public UIBaseController<UIPingFpsModel> {
public:
    static constexpr std::string_view FORMAT = "FPS: {0:00} Ping: {1}ms Traff: {2:0.00}mb";
    static constexpr float UPDATE_INTERVAL = 1.5f;

    void OnUpdate() override;

protected:
    void OnModelSet() override;

private:
    Task<> BindSettings();

    Injected<Storage::ILocalStorage> _storage;
    Injected<Model::NetworkModel> _network;
    Task<> _binding;
    int _frames = 0;
    /// In double precision, with a little slack at the end, so that frames which add up to the window close it.
    double _timeLeft = UPDATE_INTERVAL;

    REFLECT_INJECTABLE(UIPingFpsController, (UIBaseController<UIPingFpsModel>), (), (), (_storage, _network))
};

}  // namespace Mitosa::UI
