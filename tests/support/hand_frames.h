// An engine with no scene whose frames a test steps by hand, 0.1 s each, running every scheduler step.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/base/frame_scheduler.h"
#include "engine/base/frame_time.h"
#include "engine/base/services.h"

namespace Mitosa::Testing {

class HandFrames : public testing::Test {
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

}  // namespace Mitosa::Testing
