// The engine log. It takes lines from any thread and writes them to standard error.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Mitosa {

enum class LogLevel : std::uint8_t { Info, Warning, Error, Exception };

/// The message of a caught exception.
std::string DescribeException(const std::exception_ptr& error);

namespace Log {

using Sink = std::function<void(LogLevel, std::string_view)>;

/// Sends all lines to `sink` in place of standard error; an empty sink undoes that.
void SetSink(Sink sink);

void Write(LogLevel level, std::string_view text);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Logs `error`: by default the exception that is being handled.
void Exception(const std::exception_ptr& error = std::current_exception());

}  // namespace Log

/// Calls `action`; what it throws is logged and goes no further.
template <class Action>
void CallGuarded(Action&& action) noexcept {
    try {
        action();
    } catch (...) {
        Log::Exception();
    }
}

}  // namespace Mitosa
