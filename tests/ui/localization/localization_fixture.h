// An engine that reads the game's own string tables, with helpers to wait for the language to change.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "binding/binding_types.h"
#include "engine/base/frame_scheduler.h"
#include "engine/canvas/canvas_types.h"
#include "engine/render/render_types.h"
#include "engine/scene/engine.h"
#include "ui/localization/localization_binding.h"
#include "ui/localization/localization_service.h"

namespace Mitosa::Testing {

class LocalizationTest : public testing::Test {
protected:
    LocalizationTest() {
        RegisterRenderTypes();
        RegisterCanvasTypes();
        Binding::RegisterBindingTypes();
        Core::Localization::Bindings::RegisterLocalizationTypes();
    }

    /// Runs posted work until the task ends, for at most ten seconds; the files are read on the thread pool.
    template <class T>
    static T Await(Task<T> task) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < end) {
            FrameScheduler::Current().Run(FrameStep::Update);
            std::this_thread::yield();
        }
        EXPECT_TRUE(task.IsCompleted());
        if constexpr (std::is_void_v<T>) {
            task.Result();
        } else {
            return task.Result();
        }
    }

    static std::string SetLocale(std::string code) {
        return Await(Core::Localization::LocalizationService::SetLocaleAsync(std::move(code)));
    }

    Engine _engine{EngineOptions{.VirtualClock = true}};
};

}  // namespace Mitosa::Testing
