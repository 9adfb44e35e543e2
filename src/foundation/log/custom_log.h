#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

#include "engine/base/enum.h"

namespace Mitosa::Tools {

/// How serious a line is; a group drops the lines below its minimum, and drops everything at `Silence`.
enum class AlertLevel : std::uint8_t { Notify = 0, Warning = 1, Error = 2, FatalError = 3, Silence = 4 };
REFLECT_ENUM(AlertLevel, Notify, Warning, Error, FatalError, Silence)

/// Where `Prod` sends its lines. The texts come already built; a log decides grouping, filtering and the output.
class ICustomLog {
public:
    virtual ~ICustomLog() = default;

    virtual void Log(std::string_view text) = 0;
    virtual void LogWarning(std::string_view text) = 0;
    virtual void LogError(std::string_view text) = 0;
    virtual void LogException(const std::exception_ptr& error) = 0;
    virtual void Print(AlertLevel alertLevel, std::string_view groupName, std::string_view text) = 0;
};

}  // namespace Mitosa::Tools
