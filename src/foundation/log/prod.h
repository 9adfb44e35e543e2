#pragma once

#include <fmt/format.h>
#include <boost/core/demangle.hpp>

#include <concepts>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "foundation/log/custom_log.h"

namespace Mitosa::Tools {

/// The toolkit's log: hands every line to one replaceable `ICustomLog` of the running engine, a `DefaultLog` unless
/// another was set. A line from a thread with no engine goes straight to the engine log under the engine group's name.
class Prod {
public:
    /// The running engine's log, made on first use.
    static ICustomLog& Instance();
    /// Replaces the running engine's log.
    static void SetInstance(std::unique_ptr<ICustomLog> log);

    template <class Message>
    static void Log(const Message& message) {
        Send(Level::Notify, ConstructOutput(message));
    }
    /// `parent` names where the line comes from: a text, or an object whose type name is used.
    template <class Message, class Parent>
    static void Log(const Message& message, const Parent& parent) {
        Send(Level::Notify, ConstructOutput(message, parent));
    }
    template <class Message>
    static void LogWarning(const Message& message) {
        Send(Level::Warning, ConstructOutput(message));
    }
    template <class Message, class Parent>
    static void LogWarning(const Message& message, const Parent& parent) {
        Send(Level::Warning, ConstructOutput(message, parent));
    }
    template <class Message>
    static void LogError(const Message& message) {
        Send(Level::Error, ConstructOutput(message));
    }
    template <class Message, class Parent>
    static void LogError(const Message& message, const Parent& parent) {
        Send(Level::Error, ConstructOutput(message, parent));
    }

    static void LogException(const std::exception_ptr& error = std::current_exception());
    static void Print(AlertLevel alertLevel, std::string_view groupName, std::string_view text);

    template <class Message>
    static std::string ConstructOutput(const Message& message) {
        return fmt::format("{}", message);
    }

    /// "parent -> message", with the parent's text, or the full name of its type when it is not text. A null
    /// pointer is no parent.
    template <class Message, class Parent>
    static std::string ConstructOutput(const Message& message, const Parent& parent) {
        if constexpr (std::convertible_to<const Parent&, std::string_view>) {
            return fmt::format("{} -> {}", std::string_view(parent), message);
        } else if constexpr (std::is_pointer_v<Parent>) {
            return parent ? ConstructOutput(message, *parent) : ConstructOutput(message);
        } else {
            return fmt::format("{} -> {}", boost::core::demangle(typeid(parent).name()), message);
        }
    }

private:
    enum class Level : std::uint8_t { Notify, Warning, Error };
    static void Send(Level level, std::string_view text);
};

}  // namespace Mitosa::Tools
