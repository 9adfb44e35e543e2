#include "support/log_watch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <vector>

#include "engine/base/log.h"

namespace Mitosa::Testing {
namespace {

bool Contains(std::string_view line, std::string_view text) {
    return line.find(text) != std::string_view::npos;
}

class LogWatch : public testing::EmptyTestEventListener {
public:
    /// A test that lets everything through (a monkey on a mangled line) logs new lines without end; past this many
    /// distinct lines, one that may pass and that no expectation waits for is only counted, so that the watch
    /// does not grow the heap that such a test measures.
    static constexpr std::size_t kKeptLines = 500;

    void Record(LogLevel level, std::string_view text) {
        const std::scoped_lock lock(_mutex);
        if (_echo) std::cerr << text << '\n';
        const auto key = std::make_pair(level, std::string(text));
        if (const auto found = _lines.find(key); found != _lines.end()) {
            ++found->second;
            return;
        }
        if (_lines.size() >= kKeptLines && Passes(key) && !Awaited(text)) {
            ++_letGo;
            return;
        }
        _lines.emplace(key, 1);
    }

    /// Any thread may log while the test announces what it expects.
    void Expect(std::string text) {
        const std::scoped_lock lock(_mutex);
        _expected.push_back(text);
        _allowed.push_back(std::move(text));
    }

    void Allow(std::string text) {
        const std::scoped_lock lock(_mutex);
        _allowed.push_back(std::move(text));
    }

    int Count(std::string_view text) {
        const std::scoped_lock lock(_mutex);
        return CountLocked(text);
    }

    /// Lines that were only counted make any count of the test's lines uncertain.
    bool LetLinesGo() {
        const std::scoped_lock lock(_mutex);
        return _letGo > 0;
    }

    void OnTestEnd(const testing::TestInfo&) override {
        const std::scoped_lock lock(_mutex);
        for (const std::string& text : _expected) {
            if (CountLocked(text) == 0) {
                ADD_FAILURE() << "Expected in the log: " << text
                              << (_letGo > 0 ? " (or it came past the lines kept, before it was expected)" : "");
            }
        }
        for (const auto& [line, count] : _lines) {
            if (Passes(line)) continue;
            ADD_FAILURE() << "Unexpected in the log (" << count << " times): " << line.second;
        }
        _lines.clear();
        _letGo = 0;
        _expected.clear();
        _allowed.clear();
    }

private:
    using Line = std::pair<LogLevel, std::string>;

    bool Passes(const Line& line) const {
        const auto matches = [&](const std::string& text) { return Contains(line.second, text); };
        return line.first == LogLevel::Info || std::ranges::any_of(_allowed, matches);
    }

    bool Awaited(std::string_view line) const {
        return std::ranges::any_of(_expected, [&](const std::string& text) { return Contains(line, text); });
    }

    int CountLocked(std::string_view text) const {
        int total = 0;
        for (const auto& [line, count] : _lines) total += Contains(line.second, text) ? count : 0;
        return total;
    }

    const bool _echo = std::getenv("MITOSA_TEST_LOG") != nullptr;
    std::mutex _mutex;
    std::vector<std::string> _expected;
    std::vector<std::string> _allowed;
    std::map<Line, int> _lines;
    /// New lines past `kKeptLines` that were counted and not kept.
    std::size_t _letGo = 0;
};

LogWatch* watch = nullptr;  // Owned by GoogleTest.

}  // namespace

void ExpectLog(std::string text) {
    watch->Expect(std::move(text));
}

void AllowLog(std::string text) {
    watch->Allow(std::move(text));
}

int CountLogged(std::string_view text) {
    if (watch->LetLinesGo()) ADD_FAILURE() << "The log let lines go: it cannot count \"" << text << "\"";
    return watch->Count(text);
}

}  // namespace Mitosa::Testing

int main(int argc, char** argv) {
    using namespace Mitosa;
    testing::InitGoogleMock(&argc, argv);
    Testing::watch = new Testing::LogWatch;
    testing::UnitTest::GetInstance()->listeners().Append(Testing::watch);
    Log::SetSink([](LogLevel level, std::string_view text) { Testing::watch->Record(level, text); });
    const int result = RUN_ALL_TESTS();
    Log::SetSink(nullptr);
    return result;
}
