// Keyed debug texts and counters, grouped by category: the data a debug panel lists.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

namespace Mitosa::Tools::DebugMonitors {

/// A group of messages with the names of the moments its counters were noted at ("Now" is the latest).
struct DebugCategory {
    std::string Name = "N/A";
    std::set<std::string> GlobalEvents{"Now"};
    std::unordered_map<std::string, int> CharMap;
};

/// Anything a category lists.
class IDebugMessage {
public:
    virtual ~IDebugMessage() = default;
    virtual DebugCategory& Category() const = 0;
};

/// A line of text under a name.
class DebugMessage final : public IDebugMessage {
public:
    static constexpr int kDefaultWidth = 240;

    DebugMessage(std::string key, std::string name, DebugCategory& category)
        : Key(std::move(key)), Name(std::move(name)), _category(category) {}

    std::string Key;
    std::string Name;
    std::string Text;
    int Width = kDefaultWidth;

    DebugCategory& Category() const override { return _category; }

private:
    DebugCategory& _category;
};

/// A count under a name that remembers its last change for a moment, so a panel can highlight it.
class DebugCounterMessage final : public IDebugMessage {
public:
    /// How long a change stays highlighted, in seconds.
    static constexpr float kHighlightSeconds = 1.0f;

    DebugCounterMessage(std::string key, std::string name, DebugCategory& category)
        : Key(std::move(key)), Name(std::move(name)), _category(category) {}

    std::string Key;
    std::string Name;
    /// The count at each noted moment, by the moment's name.
    std::map<std::string, int> Snapshots;

    int Count() const { return _count; }
    /// A change from a count other than 0 is highlighted with its difference; every set notes the "Now" moment.
    void SetCount(int count);
    int Difference() const { return _diff; }
    float HighlightTimer() const { return _diffColorTimer; }

    DebugCategory& Category() const override { return _category; }

private:
    DebugCategory& _category;
    int _count = 0;
    int _diff = 0;
    float _diffColorTimer = 0;
};

/// One per engine. Messages are found by their name and category together; a category lists its messages in the
/// order they were first made. A message replaced by one of the other kind stays listed until `Clear`.
class DebugPanel {
public:
    static DebugPanel& Current();

    /// Nothing in the client turns it on.
    bool IsActive = false;

    template <class T>
    DebugMessage& Log(std::string_view name, std::string_view category, const T& message) {
        return LogText(name, category, fmt::format("{}", message));
    }
    DebugMessage& LogText(std::string_view name, std::string_view category, std::string text);
    DebugCounterMessage& LogCounter(std::string_view name, std::string_view category, int count);
    DebugCategory& AddOrGetCategory(std::string_view name);

    /// Forgets every message; the categories stay, with only the "Now" moment.
    void Clear();
    /// Lists the category's counters by count, highest first, then by name; other messages compare equal.
    void ResortByNow(std::string_view category);

    /// The category's messages in listing order; empty for an unknown one.
    std::vector<IDebugMessage*> Messages(std::string_view category) const;

private:
    static std::string KeyOf(std::string_view name, std::string_view category);

    std::map<std::string, std::unique_ptr<DebugCategory>, std::less<>> _categories;
    /// Owns every message made, replaced ones too, so that listing them stays safe.
    std::map<const DebugCategory*, std::vector<std::shared_ptr<IDebugMessage>>> _output;
    std::unordered_map<std::string, std::shared_ptr<IDebugMessage>> _messages;
};

}  // namespace Mitosa::Tools::DebugMonitors
