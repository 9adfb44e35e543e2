// Every test fails on a warning or an error in the log that it did not announce.
#pragma once

#include <string>
#include <string_view>

namespace Mitosa::Testing {

/// The running test must log at least one line that contains `text`, before or after this call.
void ExpectLog(std::string text);

/// The running test may log lines that contain `text`.
void AllowLog(std::string text);

/// How many lines of the running test, at any level, contain `text`.
int CountLogged(std::string_view text);

}  // namespace Mitosa::Testing
