/*
 * Filters lines by group and passes the survivors to a writer function. The logging calls for
 * plain text meet in Print, which looks up the group's minimum under the mutex and writes after
 * releasing it. Exceptions and delimiters go straight to the writer. The closed flag makes sure
 * that the end banner is written once, whether the quit event or the destructor comes first.
 */
#include "foundation/log/default_log.h"

#include <fmt/chrono.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/scene/application.h"

namespace Mitosa::Tools {
namespace {

constexpr std::string_view kSystemGroup = "System";
constexpr std::string_view kSingletonGroup = "Singleton";
constexpr std::string_view kDelimiter = "------------------------------------------------------------";
constexpr Color kEngineGroupColor{0.0f, 0.4f, 0.6f, 1.0f};

std::string Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The reentrant call fills a local buffer, so threads logging at once do not share one.
    localtime_r(&now, &local);
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", local);
}

/// The process's command line, its arguments joined by spaces.
std::string CommandLine() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    // The kernel ends each argument with a zero byte. The last ones are removed first, so that
    // they do not become trailing spaces. An unreadable file gives an empty text.
    std::string line(std::istreambuf_iterator<char>(file), {});
    while (!line.empty() && line.back() == '\0') line.pop_back();
    std::ranges::replace(line, '\0', ' ');
    return line;
}

std::string Lower(std::string_view name) {
    std::string key(name);
    // `tolower` is undefined for negative values, which a plain char above 127 may have, hence the
    // cast to unsigned.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace

LogLevel EngineLevel(AlertLevel level) {
    switch (level) {
        case AlertLevel::Warning:
            return LogLevel::Warning;
        case AlertLevel::Error:
        case AlertLevel::FatalError:
            return LogLevel::Error;
        default:
            return LogLevel::Info;
    }
}

DefaultLog::DefaultLog(Writer writer) : _write(std::move(writer)) {
    // Groups are set up before the first Print. As this is a constructor, the calls reach this
    // class's own SetupGroup and Print, not a subclass's override.
    SetupGroup(kSingletonGroup, AlertLevel::Warning);
    SetupGroup(kSystemGroup, AlertLevel::Notify);
    SetupGroup(kEngineGroup, AlertLevel::Notify, kEngineGroupColor);
    Print(AlertLevel::Notify, kSystemGroup, "Log started: " + Now());
    Print(AlertLevel::Notify, kSystemGroup, "Launch params: " + CommandLine());
    AddTextDelimiter();
}

DefaultLog::~DefaultLog() {
    // Unsubscribing comes first, so a later quit cannot call Close on a destroyed log.
    _quitSubscription.Dispose();
    CallGuarded([this] { Close(); });
}

void DefaultLog::Initialize() {
    // Dropping the earlier subscription keeps a repeated call from leaving two.
    _quitSubscription.Dispose();
    try {
        _quitSubscription = Application::Current().Quitting.Subscribe([this] { Close(); });
    } catch (const std::logic_error&) {
        // No engine to report the quit: the end banner waits for the log to end.
    }
}

void DefaultLog::Close() {
    {
        const std::scoped_lock lock(_mutex);
        // The lock covers only the flag: Print takes the same non-recursive mutex and would
        // deadlock if it were still held.
        if (std::exchange(_closed, true)) return;
    }
    AddTextDelimiter();
    Print(AlertLevel::Notify, kSystemGroup, "Log ended: " + Now());
}

void DefaultLog::AddTextDelimiter() {
    _write(LogLevel::Info, kDelimiter);
}

// The caller must hold `_mutex`. The map keeps references valid when other groups are added, but
// the settings may be touched only under the lock.
DefaultLog::LogGroupSettings& DefaultLog::GroupLocked(std::string_view name) {
    std::string key = Lower(name);
    const auto found = _groups.find(key);
    if (found != _groups.end()) return found->second;
    return _groups.emplace(std::move(key), LogGroupSettings{}).first->second;
}

DefaultLog::LogGroupSettings DefaultLog::Group(std::string_view name) {
    const std::scoped_lock lock(_mutex);
    return GroupLocked(name);
}

void DefaultLog::SetupGroup(std::string_view name, AlertLevel alertLevel, std::optional<Color> color) {
    const std::scoped_lock lock(_mutex);
    LogGroupSettings& settings = GroupLocked(name);
    settings.AlertLevel = alertLevel;
    settings.HexColor = color ? "#" + color->ToHex() : std::string(kDefaultHexColor);
}

void DefaultLog::Print(AlertLevel alertLevel, std::string_view groupName, std::string_view text) {
    AlertLevel minimum;
    {
        const std::scoped_lock lock(_mutex);
        minimum = GroupLocked(groupName).AlertLevel;
    }
    // Silence needs its own test, since a line sent at Silence would pass the comparison (4 > 4 is
    // false). A Warning group drops Notify because 1 > 0.
    if (minimum == AlertLevel::Silence || minimum > alertLevel) return;
    _write(EngineLevel(alertLevel), fmt::format("{}> {}", groupName, text));
}

void DefaultLog::Log(std::string_view text) {
    Print(AlertLevel::Notify, kEngineGroup, text);
}

void DefaultLog::LogWarning(std::string_view text) {
    Print(AlertLevel::Warning, kEngineGroup, text);
}

void DefaultLog::LogError(std::string_view text) {
    Print(AlertLevel::Error, kEngineGroup, text);
}

void DefaultLog::LogException(const std::exception_ptr& error) {
    _write(LogLevel::Exception, DescribeException(error));
}

}  // namespace Mitosa::Tools
