#include "foundation/debug/debug_panel.h"

#include <algorithm>

#include "engine/base/services.h"

namespace Mitosa::Tools::DebugMonitors {

void DebugCounterMessage::SetCount(int count) {
    if (_count != 0 && _count != count) {
        _diff = count - _count;
        _diffColorTimer = kHighlightSeconds;
    }
    _count = count;
    Snapshots["Now"] = count;
}

DebugPanel& DebugPanel::Current() {
    return Services::Get<DebugPanel>();
}

std::string DebugPanel::KeyOf(std::string_view name, std::string_view category) {
    return std::string(name) + "_" + std::string(category);
}

DebugCategory& DebugPanel::AddOrGetCategory(std::string_view name) {
    const auto found = _categories.find(name);
    if (found != _categories.end()) return *found->second;
    auto made = std::make_unique<DebugCategory>();
    made->Name = std::string(name);
    return *_categories.emplace(std::string(name), std::move(made)).first->second;
}

DebugMessage& DebugPanel::LogText(std::string_view name, std::string_view category, std::string text) {
    std::string key = KeyOf(name, category);
    if (auto found = _messages.find(key); found != _messages.end()) {
        if (auto* message = dynamic_cast<DebugMessage*>(found->second.get())) {
            message->Text = std::move(text);
            return *message;
        }
    }
    DebugCategory& owner = AddOrGetCategory(category);
    auto made = std::make_shared<DebugMessage>(key, std::string(name), owner);
    made->Text = std::move(text);
    _messages[key] = made;
    _output[&owner].push_back(made);
    return *made;
}

DebugCounterMessage& DebugPanel::LogCounter(std::string_view name, std::string_view category, int count) {
    std::string key = KeyOf(name, category);
    if (auto found = _messages.find(key); found != _messages.end()) {
        if (auto* message = dynamic_cast<DebugCounterMessage*>(found->second.get())) {
            message->SetCount(count);
            return *message;
        }
    }
    DebugCategory& owner = AddOrGetCategory(category);
    auto made = std::make_shared<DebugCounterMessage>(key, std::string(name), owner);
    _messages[key] = made;
    _output[&owner].push_back(made);
    made->SetCount(count);
    return *made;
}

void DebugPanel::Clear() {
    _messages.clear();
    _output.clear();
    for (auto& [name, category] : _categories) category->GlobalEvents = {"Now"};
}

void DebugPanel::ResortByNow(std::string_view category) {
    const auto owner = _categories.find(category);
    if (owner == _categories.end()) return;
    const auto list = _output.find(owner->second.get());
    if (list == _output.end()) return;
    const auto before = [](const std::shared_ptr<IDebugMessage>& a, const std::shared_ptr<IDebugMessage>& b) {
        const auto* left = dynamic_cast<const DebugCounterMessage*>(a.get());
        const auto* right = dynamic_cast<const DebugCounterMessage*>(b.get());
        if (!left || !right) return false;
        if (left->Count() != right->Count()) return left->Count() > right->Count();
        return left->Name < right->Name;
    };
    // Text messages compare equal to everything, which is no ordering the library's sorts may be given: a guarded
    // insertion sort keeps within the list whatever the comparison says, and the list is short.
    auto& messages = list->second;
    for (std::size_t i = 1; i < messages.size(); ++i) {
        for (std::size_t j = i; j > 0 && before(messages[j], messages[j - 1]); --j)
            std::swap(messages[j], messages[j - 1]);
    }
}

std::vector<IDebugMessage*> DebugPanel::Messages(std::string_view category) const {
    std::vector<IDebugMessage*> listed;
    const auto owner = _categories.find(category);
    if (owner == _categories.end()) return listed;
    const auto list = _output.find(owner->second.get());
    if (list == _output.end()) return listed;
    for (const auto& message : list->second) listed.push_back(message.get());
    return listed;
}

}  // namespace Mitosa::Tools::DebugMonitors
