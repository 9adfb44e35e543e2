/*
 * Checks the helpers that connect a stream to properties and commands, and those that filter null
 * values. Commands act as the sources: executing one pushes a value through the chain to its
 * subscribers, and disposing a handle cuts that chain alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/util/reactive_stream_extensions.h"

namespace Mitosa::Tools {
namespace {

using namespace ReactiveStreamExtensions;

TEST(ReactiveStreamExtensions, FeedPropertiesAndCommandsFromAStream) {
    Rx::ReactiveCommand<int> source;
    Rx::ReactiveProperty<int> property{0};
    Rx::ReactiveCommand<int> command;
    std::vector<int> executed;
    std::vector<int> passed;
    DisposableHandle onCommand = command.Subscribe([&](int value) { executed.push_back(value); });
    DisposableHandle fed = Subscribe(source.AsObservable(), property);
    // Each Do passes the value on after its side effect, so the command, the property and the
    // subscriber all receive it from a single subscription.
    DisposableHandle tapped =
        Do(Do(source.AsObservable(), command), property).Subscribe([&](int value) { passed.push_back(value); });

    source.Execute(4);
    source.Execute(7);
    EXPECT_EQ(property.Value(), 7);
    EXPECT_EQ(executed, (std::vector<int>{4, 7}));
    EXPECT_EQ(passed, (std::vector<int>{4, 7}));

    tapped.Dispose();
    source.Execute(9);
    // With tapped gone the command stays at two values, while the property still gets 9 through
    // the separate fed subscription.
    EXPECT_EQ(executed.size(), 2u);
    EXPECT_EQ(property.Value(), 9);
    fed.Dispose();
    onCommand.Dispose();
}

TEST(ReactiveStreamExtensions, SortNullValuesOut) {
    Rx::ReactiveCommand<std::shared_ptr<int>> players;
    int set = 0;
    int unset = 0;
    DisposableHandle present = WhereNotNull(players.AsObservable()).Subscribe([&] { ++set; });
    DisposableHandle absent = WhereNull(players.AsObservable()).Subscribe([&] { ++unset; });
    // One value and two nulls give different counts, so filters that were swapped would show.
    players.Execute(std::make_shared<int>(1));
    players.Execute(nullptr);
    players.Execute(nullptr);
    EXPECT_EQ(set, 1);
    EXPECT_EQ(unset, 2);
    present.Dispose();
    absent.Dispose();
}

}  // namespace
}  // namespace Mitosa::Tools
