/*
 * Checks when a property speaks up about its value, to whom and in which order. Change handlers
 * take no argument, while observers receive the value, and a property calls them once on
 * subscribing. Commands follow other rules: they keep nothing for later listeners and deliver
 * equal values again. The tests that use Subscribe create an Engine first, so it outlives the
 * property.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "binding/color_str_str.h"
#include "binding/properties.h"
#include "engine/scene/engine.h"
#include "support/log_watch.h"

namespace Mitosa::Testing {
namespace {

using namespace Mitosa::Binding;
using testing::ElementsAre;

/// Counts the change notices of a property.
template <class P>
int CountChanges(P& property, const std::function<void()>& change) {
    int count = 0;
    const DisposableHandle handle = property.SubscribeOnValueChanged([&] { ++count; });
    change();
    // The handler refers to the local count, so it has to go before the function returns.
    handle.Dispose();
    return count;
}

TEST(Properties, StartValuesAndTheirTexts) {
    StringProperty text;
    EXPECT_TRUE(text.IsEmpty());
    // Null and the empty text both count as empty; only ToString tells them apart.
    EXPECT_EQ(text.ToString(), std::nullopt);
    text.SetValue("");
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(text.ToString(), "");

    // A new quaternion property holds all zeros, not the identity rotation.
    EXPECT_EQ(QuaternionProperty().Value(), Quaternion(0, 0, 0, 0));
    EXPECT_EQ(ColorProperty().Value(), Color::Clear());
    EXPECT_FALSE(IntProperty().IsEmpty());
    EXPECT_EQ(BoolProperty(true).ToString(), "True");
    EXPECT_EQ(FloatProperty(0.5F).ToString(), "0.5");

    IntProperty score(7);
    score.SetFormatString("Score: {0:00}");
    EXPECT_EQ(score.ToString(), "Score: 07");
    EXPECT_EQ(score.GetFormattedString("x"), "Score: x");
}

TEST(Properties, OnlyARealChangeNotifiesUnlessMarkedDirty) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    FloatProperty number;
    EXPECT_EQ(CountChanges(number, [&] { number.SetValue(-0.0F); }), 0);
    EXPECT_EQ(CountChanges(number,
                           [&] {
                               // Going from 0 to NaN is a change; the second NaN is not, although
                               // NaN compares unequal to itself under ==.
                               number.SetValue(nan);
                               number.SetValue(nan);
                           }),
              1);
    IntProperty count;
    EXPECT_EQ(CountChanges(count,
                           [&] {
                               count.SetValue(2);
                               count.SetValue(2);
                               count.SetValueAndMarkDirty(2);
                               count.SetValueAndMarkDirty(2);
                           }),
              3);

    const auto record = [](float green, const char* second) {
        return std::make_shared<const ColorStrStr>(Color{0, green, 0, 1}, "tag", second);
    };
    ColorStrStrProperty pair(record(0.5F, "name"));
    // The two records are separate objects, so the comparison goes by content, and greens of 0.5
    // and 0.500001 count as equal.
    EXPECT_EQ(CountChanges(pair, [&] { pair.SetValue(record(0.500001F, "name")); }), 0);
    EXPECT_EQ(CountChanges(pair, [&] { pair.SetValue(record(0.5F, "other")); }), 1);
    EXPECT_EQ(CountChanges(pair, [&] { pair.SetValue(nullptr); }), 1);
}

TEST(Properties, HandlersRunBeforeObserversAndANestedSetFinishesFirst) {
    Engine engine{EngineOptions{.VirtualClock = true}};
    IntProperty value(1);
    std::vector<std::string> log;
    value.SubscribeOnValueChanged([&] {
        log.push_back("handler " + std::to_string(value.Value()));
        if (value.Value() == 2) value.SetValue(3);
    });
    value.Subscribe([&](int seen) { log.push_back("observer " + std::to_string(seen)); });
    value.SetValue(2);
    // The observer gets 1 on subscribing. Setting 2 runs the handler, which sets 3, and that inner
    // set runs the handler and the observer to the end before the outer one reaches its observer.
    // The outer one then passes on the current value, so 3 is seen twice and 2 not at all.
    EXPECT_THAT(log, ElementsAre("observer 1", "handler 2", "handler 3", "observer 3", "observer 3"));
}

TEST(Properties, AThrowingObserverIsDroppedAndTheOthersGoOn) {
    Engine engine{EngineOptions{.VirtualClock = true}};
    ExpectLog("second");
    IntProperty value;
    int calls = 0;
    std::vector<int> other;
    value.Subscribe([&](int) {
        // Call 1 is the start value on subscribing, so the throw comes with SetValue(1), and 2 and
        // 3 no longer reach this observer.
        if (++calls == 2) throw std::runtime_error("second");
    });
    value.Subscribe([&](int seen) { other.push_back(seen); });
    value.SetValue(1);
    value.SetValue(2);
    value.SetValue(3);
    EXPECT_EQ(calls, 2);
    EXPECT_THAT(other, ElementsAre(0, 1, 2, 3));
}

TEST(Properties, AHandlerHandleOutlivesItsPropertyAndDisposesOnce) {
    DisposableHandle handle;
    int calls = 0;
    {
        BoolProperty flag;
        handle = flag.SubscribeOnValueChanged([&] { ++calls; });
        flag.SetValue(true);
        handle.Dispose();
        handle.Dispose();
        flag.SetValue(false);
    }
    handle.Dispose();
    EXPECT_EQ(calls, 1);
}

TEST(Commands, DeliverEveryInvocationToWhoeverListensThen) {
    Engine engine{EngineOptions{.VirtualClock = true}};
    CommandIntProperty command;
    EXPECT_TRUE(command.IsEmpty());
    // Nobody listens yet, so the 5 is gone: it does not turn up in seen below.
    command.Invoke(5);
    std::vector<int> seen;
    // A change handler does not count as a listener for IsEmpty; an observer does.
    const DisposableHandle handler = command.SubscribeOnValueChanged([] {});
    EXPECT_TRUE(command.IsEmpty());
    const DisposableHandle observer = command.Subscribe([&](int value) { seen.push_back(value); });
    EXPECT_FALSE(command.IsEmpty());
    command.Invoke();
    command.Invoke(4);
    command.Invoke(4);
    observer.Dispose();
    EXPECT_TRUE(command.IsEmpty());
    EXPECT_THAT(seen, ElementsAre(0, 4, 4));
}

}  // namespace
}  // namespace Mitosa::Testing
