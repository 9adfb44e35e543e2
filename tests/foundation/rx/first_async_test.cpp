/*
 * Awaits stream values in a coroutine and checks each way the wait can end. Describe wraps the
 * wait in a task, while the tests push values, cancel the token, dispose the source or drop the
 * task. No frame is stepped: the outcome shows right after the call that caused it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/task.h"
#include "foundation/rx/reactive_command.h"
#include "foundation/rx/reactive_property.h"
#include "frames.h"

namespace Mitosa::Rx {
namespace {

class FirstAsync : public Frames {};

Task<std::string> Describe(Observable<int> source, CancellationToken token) {
    const int value = co_await source.FirstAsync([](int v) { return v > 2; }, token);
    co_return "got " + std::to_string(value);
}

TEST_F(FirstAsync, AwaitsTheFirstMatchingValue) {
    ReactiveProperty<int> level(1);
    Task<std::string> task = Describe(level, {});
    // Neither the current value 1, given on subscribing, nor this 2 passes v > 2, so the task
    // stays pending until 5.
    level = 2;
    EXPECT_FALSE(task.IsCompleted());
    level = 5;
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), "got 5");
    EXPECT_FALSE(level.HasObservers());

    // A value that is there already ends the wait at once.
    Task<std::string> now = Describe(level, {});
    EXPECT_EQ(now.Result(), "got 5");
}

TEST_F(FirstAsync, EndsWithCancellationByTokenOrByTheSourceCompleting) {
    ReactiveCommand<int> linked;
    CancellationSource cancel;
    Task<std::string> byToken = Describe(linked, cancel.Token());
    cancel.Cancel();
    EXPECT_TRUE(byToken.IsCanceled());
    EXPECT_THROW(byToken.Result(), OperationCanceled);

    Task<std::string> bySource = Describe(linked, {});
    linked.Dispose();
    EXPECT_TRUE(bySource.IsCanceled());
    EXPECT_THROW(bySource.Result(), OperationCanceled);
}

TEST_F(FirstAsync, DroppingTheTaskUnsubscribes) {
    ReactiveProperty<int> level(0);
    {
        Task<std::string> task = Describe(level, {});
        EXPECT_TRUE(level.HasObservers());
    }
    EXPECT_FALSE(level.HasObservers());
    // 9 would match, so the assignment also exercises a late value after the waiting coroutine is
    // gone.
    level = 9;
}

}  // namespace
}  // namespace Mitosa::Rx
