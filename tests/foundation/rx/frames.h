// Frames stepped by hand, and a collector of what a stream gives.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/rx/observable.h"
#include "support/hand_frames.h"

namespace Mitosa::Rx {

using Frames = Testing::HandFrames;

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
