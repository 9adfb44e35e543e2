/*
 * Routes the static logging calls to the log of the engine running on the calling thread. Current
 * finds that log, making a DefaultLog on first use. Where no engine runs it gives null, and Send,
 * LogException and Print then write straight to the engine's base log.
 */
#include "foundation/log/prod.h"

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "foundation/log/default_log.h"

namespace Mitosa::Tools {
namespace {

/// The running engine's choice of log.
struct ProdLog {
    std::unique_ptr<ICustomLog> Log;
};

/// The engine's log, or null on a thread where no engine runs.
ICustomLog* Current() {
    ProdLog* state = Services::Find<ProdLog>();
    // A failed lookup may only mean that the state is not made yet, so Get is tried before
    // concluding that there is no engine.
    if (!state) {
        try {
            state = &Services::Get<ProdLog>();
        } catch (const std::logic_error&) {
            return nullptr;
        }
    }
    if (!state->Log) {
        auto log = std::make_unique<DefaultLog>();
        DefaultLog& made = *log;
        // The log is stored before Initialize runs, so a line sent through Prod meanwhile finds it
        // instead of making a second one.
        state->Log = std::move(log);
        made.Initialize();
    }
    return state->Log.get();
}

void WriteWithoutEngine(LogLevel level, std::string_view text) {
    Mitosa::Log::Write(level, fmt::format("{}> {}", DefaultLog::kEngineGroup, text));
}

}  // namespace

ICustomLog& Prod::Instance() {
    ICustomLog* log = Current();
    if (!log) throw std::logic_error("No engine is running on this thread");
    return *log;
}

void Prod::SetInstance(std::unique_ptr<ICustomLog> log) {
    // The previous log is destroyed here. Passing null makes the next use build a DefaultLog.
    Services::Get<ProdLog>().Log = std::move(log);
}

void Prod::Send(Level level, std::string_view text) {
    ICustomLog* log = Current();
    switch (level) {
        case Level::Notify:
            return log ? log->Log(text) : WriteWithoutEngine(LogLevel::Info, text);
        case Level::Warning:
            return log ? log->LogWarning(text) : WriteWithoutEngine(LogLevel::Warning, text);
        case Level::Error:
            return log ? log->LogError(text) : WriteWithoutEngine(LogLevel::Error, text);
    }
}

void Prod::LogException(const std::exception_ptr& error) {
    if (ICustomLog* log = Current()) return log->LogException(error);
    Mitosa::Log::Exception(error);
}

void Prod::Print(AlertLevel alertLevel, std::string_view groupName, std::string_view text) {
    if (ICustomLog* log = Current()) return log->Print(alertLevel, groupName, text);
    // No group settings exist here, so no line is filtered out.
    Mitosa::Log::Write(EngineLevel(alertLevel), fmt::format("{}> {}", groupName, text));
}

}  // namespace Mitosa::Tools
