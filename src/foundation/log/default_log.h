#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/base/color.h"
#include "engine/base/disposable.h"
#include "engine/base/log.h"
#include "foundation/log/custom_log.h"

namespace Mitosa::Tools {

/// The engine log's level for a line: `Error` and `FatalError` are errors, `Silence` (never dropped by a group that
/// prints everything) is information.
LogLevel EngineLevel(AlertLevel level);

/// Sorts lines into named groups, drops those below a group's minimum level and writes the rest to the engine log as
/// the group's name, "> " and the text. Groups are known by their name in lower case and made at `Notify` when first
/// seen. It writes a start banner when made and an end banner when closed: at the application's quit once
/// initialised, and at the latest when it ends. Any thread.
class DefaultLog : public ICustomLog {
public:
    /// The group of `Log`, `LogWarning` and `LogError`.
    static constexpr std::string_view kEngineGroup = "Mitosa";
    static constexpr std::string_view kDefaultHexColor = "#000000FF";

    struct LogGroupSettings {
        Mitosa::Tools::AlertLevel AlertLevel = Mitosa::Tools::AlertLevel::Notify;
        /// "#RRGGBBAA"; empty for a group that was never set up.
        std::string HexColor;
    };

    /// Receives each finished line; the engine log unless a test listens instead.
    using Writer = std::function<void(LogLevel, std::string_view)>;

    explicit DefaultLog(Writer writer = &Log::Write);
    ~DefaultLog() override;
    DefaultLog(const DefaultLog&) = delete;
    DefaultLog& operator=(const DefaultLog&) = delete;

    /// Writes the end banner when the application reports that it is quitting. Calling it again changes nothing.
    void Initialize();
    /// Writes the end banner; later calls do nothing.
    void Close();
    /// A line of sixty dashes, with no group and no filter.
    void AddTextDelimiter();

    /// A copy of the group's settings, registering the group when it is new.
    LogGroupSettings Group(std::string_view name);
    virtual void SetupGroup(std::string_view name, AlertLevel alertLevel, std::optional<Color> color = std::nullopt);

    void Print(AlertLevel alertLevel, std::string_view groupName, std::string_view text) override;
    void Log(std::string_view text) override;
    void LogWarning(std::string_view text) override;
    void LogError(std::string_view text) override;
    void LogException(const std::exception_ptr& error) override;

private:
    LogGroupSettings& GroupLocked(std::string_view name);

    Writer _write;
    DisposableHandle _quitSubscription;
    std::mutex _mutex;
    std::map<std::string, LogGroupSettings, std::less<>> _groups;
    bool _closed = false;
};

}  // namespace Mitosa::Tools
