// A test engine with no scene: frames are stepped by hand, 0.1 s each.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/frame_scheduler.h"
#include "engine/base/frame_time.h"
#include "engine/base/services.h"
#include "foundation/rx/observable.h"

namespace Mitosa::Rx {

class Frames : public testing::Test {
protected:
    static constexpr double Step = 0.1;

    /// Runs `count` frames, every step of each.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            FrameTime& time = FrameTime::Current();
            ++time.FrameCount;
            time.UnscaledDeltaTime = Step;
            time.DeltaTime = Step * time.TimeScale;
            time.UnscaledTime += time.UnscaledDeltaTime;
            time.Time += time.DeltaTime;
            for (FrameStep step : {FrameStep::FixedUpdate, FrameStep::BeforeUpdate, FrameStep::Update,
                                   FrameStep::LateUpdate, FrameStep::EndOfFrame}) {
                FrameScheduler::Current().Run(step);
            }
        }
    }

    std::int64_t FrameCount() const { return FrameTime::Current().FrameCount; }

    std::unique_ptr<Services> _engine = std::make_unique<Services>();
    FrameScheduler& _scheduler = FrameScheduler::Current();
};

/// Every value that a stream gives, for as long as the test runs.
template <class T>
struct Collected {
    std::shared_ptr<std::vector<T>> Values = std::make_shared<std::vector<T>>();
    std::shared_ptr<int> Completions = std::make_shared<int>(0);
    DisposableHandle Subscription;
};

template <class T>
Collected<T> Collect(const Observable<T>& source) {
    Collected<T> result;
    result.Subscription = source.Subscribe(Observer<T>{
        [values = result.Values](const T& v) { values->push_back(v); }, {}, [done = result.Completions] { ++*done; }});
    return result;
}

}  // namespace Mitosa::Rx
