#include "support/log_watch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
    std::vector<std::string> Expected;
    std::vector<std::string> Allowed;

    void Record(LogLevel level, std::string_view text) {
        const std::scoped_lock lock(_mutex);
        if (_echo) std::cerr << text << '\n';
        ++_lines[{level, std::string(text)}];
    }

    int Count(std::string_view text) {
        const std::scoped_lock lock(_mutex);
        int total = 0;
        for (const auto& [line, count] : _lines) total += Contains(line.second, text) ? count : 0;
        return total;
    }

    void OnTestEnd(const testing::TestInfo&) override {
        for (const std::string& text : Expected) {
            if (Count(text) == 0) ADD_FAILURE() << "Expected in the log: " << text;
        }
        const std::scoped_lock lock(_mutex);
        for (const auto& [line, count] : _lines) {
            const auto matches = [&](const std::string& text) { return Contains(line.second, text); };
            if (line.first == LogLevel::Info || std::ranges::any_of(Allowed, matches)) continue;
            ADD_FAILURE() << "Unexpected in the log (" << count << " times): " << line.second;
        }
        _lines.clear();
        Expected.clear();
        Allowed.clear();
    }

private:
    const bool _echo = std::getenv("MITOSA_TEST_LOG") != nullptr;
    std::mutex _mutex;
    std::map<std::pair<LogLevel, std::string>, int> _lines;
};

LogWatch* watch = nullptr;  // Owned by GoogleTest.

}  // namespace

void ExpectLog(std::string text) {
    watch->Expected.push_back(text);
    AllowLog(std::move(text));
}

void AllowLog(std::string text) {
    watch->Allowed.push_back(std::move(text));
}

int CountLogged(std::string_view text) {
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
