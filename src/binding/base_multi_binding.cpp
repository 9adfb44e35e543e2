/*
 * Gathers several properties into slots that match the order of the listed paths, then reports
 * changes by slot number. Awake splits the list, captures, logs what is absent and binds; a force
 * update unbinds, captures and binds again without logging. Each Bind ends in OnValueCaptured, so
 * derived classes can show the whole state both times.
 */
#include "binding/base_multi_binding.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Core::Bindings::Components {

void BaseMultiBinding::Awake() {
    _paths.clear();
    // Empty parts are dropped, since each kept path takes a slot and shifts the indexes after it.
    for (std::string& path : Split(Paths, ", ")) {
        if (!path.empty()) _paths.push_back(std::move(path));
    }
    CaptureProperties();
    for (std::size_t i = 0; i < _paths.size(); ++i) {
        if (!_properties[i]) {
            Log::Error("[Binding] BindingTarget \"{}\" by path \"{}\" \nTransform: \"{}\"", Type().Name, _paths[i],
                       GetFullPath());
        }
    }
    Bind();
}

void BaseMultiBinding::OnDestroy() {
    Unbind();
}

bool BaseMultiBinding::AllCollected() const {
    return std::all_of(_properties.begin(), _properties.end(), [](IProperty* property) { return property; });
}

void BaseMultiBinding::CaptureProperties() {
    _properties.assign(_paths.size(), nullptr);
    _target = nullptr;
    if (_paths.empty()) return;
    std::vector<bool> found(_paths.size(), false);
    for (SceneObject* object = &Owner(); object && !AllCollected(); object = object->Parent()) {
        // The target is remembered even if it supplies none of the paths.
        if (auto* target = object->GetComponent<IBindingTarget>()) {
            _target = target;
            GrabProperties(*target, found);
        }
    }
}

void BaseMultiBinding::GrabProperties(IBindingTarget& target, std::vector<bool>& found) {
    for (std::size_t i = 0; i < _paths.size(); ++i) {
        // Paths found on a nearer object are skipped, so a farther one cannot replace them.
        if (found[i]) continue;
        IProperty* property = target.GetProperty(_paths[i]);
        if (!property) continue;
        // A repeated path fills only its first slot.
        const auto first =
            static_cast<std::size_t>(std::find(_paths.begin(), _paths.end(), _paths[i]) - _paths.begin());
        _properties[first] = property;
        // Marks the repeats as found too. With `A, B, A`, slots 0 and 1 fill, slot 2 stays null
        // and AllCollected stays false.
        for (std::size_t j = 0; j < _paths.size(); ++j) {
            if (_paths[j] == _paths[i]) found[j] = true;
        }
    }
}

void BaseMultiBinding::Bind() {
    _handlers.assign(_properties.size(), {});
    for (std::size_t i = 0; i < _properties.size(); ++i) {
        if (!_properties[i]) continue;
        // The handler holds the slot number, not the property, and checks that the slot still
        // exists and is filled.
        _handlers[i] = _properties[i]->SubscribeOnValueChanged([this, i] {
            if (i < _properties.size() && _properties[i]) OnValueChanged(*_properties[i], static_cast<int>(i));
        });
    }
    if (_target) _forceUpdate = _target->SubscribeOnForceUpdateProperties([this] { OnForceUpdate(); });
    OnValueCaptured();
}

void BaseMultiBinding::Unbind() {
    for (const DisposableHandle& handler : _handlers) handler.Dispose();
    _handlers.clear();
    _forceUpdate.Dispose();
    _forceUpdate = {};
}

// Unbinding comes first because capturing overwrites the property pointers and may choose another
// target, whose force update must then be followed instead.
void BaseMultiBinding::OnForceUpdate() {
    Unbind();
    CaptureProperties();
    Bind();
}

std::string BaseMultiBinding::GetFullPath() const {
    return Owner().Path();
}

}  // namespace Mitosa::Core::Bindings::Components
