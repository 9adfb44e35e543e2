// An engine to pump and servers on this machine for the network tests.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "engine/base/services.h"
#include "support/loopback_server.h"

namespace Mitosa::Testing {

/// A fresh engine per test, whose main thread is the test's.
class NetTest : public ::testing::Test {
protected:
    /// Runs frames until `done` holds; false when it did not within the deadline.
    static bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds deadline = std::chrono::seconds(10));

    /// The descriptors open once the engine's network thread runs: what is left when every socket has gone.
    static std::size_t BaselineDescriptors();

    /// Waits until every socket of the engine is gone, with its completions and its descriptor.
    static bool PumpUntilQuiet(std::size_t descriptors);

    std::unique_ptr<Services> _engine = std::make_unique<Services>();
};

}  // namespace Mitosa::Testing
