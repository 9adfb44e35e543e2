/*
 * Checks how the static Prod calls format lines, filter them by group and pass them to the
 * engine's current log. The fixture installs a DefaultLog that collects into `_lines`, and Take
 * hands over what has gathered since the last call. The tests outside the fixture create an engine
 * of their own, or none, and count what reached the engine log. They cover when the opening and
 * closing banners appear.
 */
#include "foundation/log/prod.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/base/services.h"
#include "engine/scene/application.h"
#include "engine/scene/engine.h"
#include "foundation/log/default_log.h"
#include "support/log_watch.h"

namespace Mitosa::Tools::LogTests {

// Has no content because the log uses just its type name.
struct Component {};

using Line = std::pair<LogLevel, std::string>;

/// An engine whose default log writes into `Lines` from its banner on.
class ProdTest : public testing::Test {
protected:
    ProdTest() {
        // `_services` is a member and so already exists when this body runs, giving the log an
        // engine to belong to.
        Prod::SetInstance(std::make_unique<DefaultLog>(
            [this](LogLevel level, std::string_view text) { _lines.emplace_back(level, std::string(text)); }));
        // Drops the opening banner, so tests see just their own lines.
        _lines.clear();
    }

    // Leaves an empty list behind, so two calls never return the same line.
    std::vector<Line> Take() { return std::exchange(_lines, {}); }

    std::vector<Line> _lines;  // outlives the engine, whose log writes its end banner here
    Services _services;
};

TEST_F(ProdTest, LinesCarryTheEngineGroupAndTheirParent) {
    Component component;
    Prod::Log("x");
    Prod::Log("x", "Menu");
    Prod::Log("x", component);
    // A null parent adds no "->" part, and a value that is not a string is turned into text.
    Prod::Log(42, static_cast<const Component*>(nullptr));
    Prod::LogWarning("careful");
    Prod::LogError("Could not queue thread pool job", &component);
    EXPECT_EQ(Take(),
              (std::vector<Line>{
                  {LogLevel::Info, "Mitosa> x"},
                  {LogLevel::Info, "Mitosa> Menu -> x"},
                  {LogLevel::Info, "Mitosa> Mitosa::Tools::LogTests::Component -> x"},
                  {LogLevel::Info, "Mitosa> 42"},
                  {LogLevel::Warning, "Mitosa> careful"},
                  {LogLevel::Error, "Mitosa> Mitosa::Tools::LogTests::Component -> Could not queue thread pool job"},
              }));
}

TEST_F(ProdTest, GroupsFilterByTheirMinimumLevel) {
    // Singleton lets warnings through but not notices, so "quiet" is missing from the result
    // below.
    Prod::Print(AlertLevel::Notify, "Singleton", "quiet");
    Prod::Print(AlertLevel::Warning, "Singleton", "loud");
    Prod::Print(AlertLevel::FatalError, "System", "fatal");
    // A group that was never set up accepts notices and has no colour. Its name is looked up
    // without regard to case but printed as the caller spelled it.
    Prod::Print(AlertLevel::Notify, "MyGroup", "first");
    Prod::Print(AlertLevel::Notify, "MYGROUP", "second");
    // The cast is valid because the fixture installed a DefaultLog.
    auto& log = static_cast<DefaultLog&>(Prod::Instance());
    EXPECT_EQ(log.Group("mygroup").AlertLevel, AlertLevel::Notify);
    EXPECT_EQ(log.Group("mygroup").HexColor, "");
    // Silence drops even fatal errors, whichever way the name is spelled. Setting the group up
    // also gives it a colour.
    log.SetupGroup("MyGroup", AlertLevel::Silence);
    EXPECT_EQ(log.Group("MyGroup").HexColor, "#000000FF");
    Prod::Print(AlertLevel::FatalError, "mygroup", "dropped");
    EXPECT_EQ(log.Group("Mitosa").HexColor, "#006699FF");
    EXPECT_EQ(Take(), (std::vector<Line>{
                          {LogLevel::Warning, "Singleton> loud"},
                          {LogLevel::Error, "System> fatal"},
                          {LogLevel::Info, "MyGroup> first"},
                          {LogLevel::Info, "MYGROUP> second"},
                      }));
}

TEST_F(ProdTest, TheDefaultLogOpensAndClosesWithBanners) {
    {
        // A second log, not installed in Prod, that writes to the same list.
        DefaultLog log(
            [this](LogLevel level, std::string_view text) { _lines.emplace_back(level, std::string(text)); });
        log.Close();
        // Neither the second Close nor the destructor may repeat the closing banner: three opening
        // lines and two closing ones make five.
        log.Close();
    }
    const std::vector<Line> lines = Take();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[0].second.starts_with("System> Log started: ")) << lines[0].second;
    EXPECT_TRUE(lines[1].second.starts_with("System> Launch params: ")) << lines[1].second;
    EXPECT_NE(lines[1].second.find("test_foundation"), std::string::npos) << lines[1].second;
    EXPECT_EQ(lines[2].second, std::string(60, '-'));
    EXPECT_EQ(lines[3].second, std::string(60, '-'));
    EXPECT_TRUE(lines[4].second.starts_with("System> Log ended: ")) << lines[4].second;
}

TEST(Prod, TheFirstLineOfAnEngineComesAfterTheBannerAndTheLogEndsWithTheEngine) {
    {
        Services services;
        // The opening banner must already have been written when this first message goes out.
        Prod::Log("hello");
        EXPECT_EQ(Testing::CountLogged("System> Log started: "), 1);
        EXPECT_EQ(Testing::CountLogged("Mitosa> hello"), 1);
        EXPECT_EQ(Testing::CountLogged("Log ended"), 0);
    }
    EXPECT_EQ(Testing::CountLogged("System> Log ended: "), 1);
}

TEST(Prod, TheLogEndsWhenTheApplicationQuits) {
    {
        Engine engine{EngineOptions{.VirtualClock = true}};
        Prod::Log("hello");
        Application::Current().Quit();
        EXPECT_EQ(Testing::CountLogged("System> Log ended: "), 1);
        // A message after the quit must not open another log, which would add a second closing
        // banner when the engine goes.
        Prod::Log("after the quit");
    }
    EXPECT_EQ(Testing::CountLogged("System> Log ended: "), 1);
}

TEST(Prod, WithoutAnEngineLinesGoStraightToTheEngineLog) {
    // Must come before the warning it announces.
    Testing::ExpectLog("Mitosa> no engine");
    Prod::LogWarning("no engine");
    // Logging works without an engine, but asking for the log object itself throws.
    EXPECT_THROW(Prod::Instance(), std::logic_error);
}

}  // namespace Mitosa::Tools::LogTests
