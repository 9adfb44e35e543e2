/*
 * Writes log lines to a replaceable sink or, when none is set, to stderr with a level label. One
 * mutex covers both setting the sink and writing, so lines from several threads do not mix.
 */
#include "engine/base/log.h"

#include <array>
#include <cstdio>
#include <mutex>

namespace Mitosa {
namespace {

std::mutex logMutex;
Log::Sink logSink;

/// Lines quote text from the network, which must not steer the terminal.
std::string WithoutControlCodes(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        // Without the cast, a signed char would make UTF-8 bytes from 0x80 up negative and replace
        // them.
        if (static_cast<unsigned char>(c) < ' ' && c != '\n' && c != '\t') c = '?';
    }
    return line;
}

}  // namespace

std::string DescribeException(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
    }
    return "Unknown exception";
}

void Log::SetSink(Sink sink) {
    const std::scoped_lock lock(logMutex);
    logSink = std::move(sink);
}

void Log::Write(LogLevel level, std::string_view text) {
    constexpr std::array kLabels{"info", "warning", "error", "exception"};
    const std::scoped_lock lock(logMutex);
    // The sink gets the text unfiltered and runs under the lock, so it must not log itself.
    if (logSink) return logSink(level, text);
    std::fprintf(stderr, "[%s] %s\n", kLabels[static_cast<std::size_t>(level)], WithoutControlCodes(text).c_str());
}

void Log::Exception(const std::exception_ptr& error) {
    Write(LogLevel::Exception, DescribeException(error));
}

}  // namespace Mitosa
