// Operators that hand values on later, from the frame loop: delay, throttle and batch by frame.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/frame_time.h"
#include "foundation/rx/frame_callback.h"
#include "foundation/rx/observable.h"
#include "foundation/rx/operators/forward.h"

namespace Mitosa::Rx {
namespace Detail {

/// The state of one subscription of a frame operator. The frame callback holds it weakly (the state owns the
/// callback) and keeps it alive while it runs; the subscription to the source holds it strongly.
template <class T, class Pending, class U = T>
struct FrameState : std::enable_shared_from_this<FrameState<T, Pending, U>> {
    FrameState(Observer<U> sink, FrameStep step, void (*flush)(FrameState&), WaitFor earliest = WaitFor::NextFrame)
        : Sink(std::move(sink)),
          Callback(
              step,
              [this, flush] {
                  const auto keep = this->shared_from_this();
                  flush(*this);
              },
              earliest) {}

    Observer<U> Sink;
    Pending Values;
    FrameCallback Callback;
    DisposableHandle Upstream;
    bool Stopped = false;
};

/// Subscribes `state` to `source`: `onNext` takes each value; the handle stops the callback too.
template <class T, class State, class F>
DisposableHandle SubscribeFrameState(const Observable<T>& source, const std::shared_ptr<State>& state, F onNext) {
    state->Upstream =
        source.Subscribe(Observer<T>{[state, onNext](const T& value) { onNext(*state, value); },
                                     [state](std::exception_ptr error) { state->Sink.Error(std::move(error)); },
                                     [state] { state->Sink.Completed(); }});
    return MakeDisposable([state] {
        state->Stopped = true;
        state->Callback.Stop();
        state->Upstream.Dispose();
    });
}

}  // namespace Detail

template <class T>
Observable<T> Observable<T>::DelayFrame() const {
    using State = Detail::FrameState<T, std::deque<std::pair<std::int64_t, T>>>;
    return Observable<T>([source = *this](Observer<T> observer) {
        const auto flush = [](State& state) {
            const std::int64_t frame = FrameTime::Current().FrameCount;
            // Values that come while these are handed on belong to this frame and wait for the next.
            while (!state.Stopped && !state.Values.empty() && state.Values.front().first < frame) {
                T value = std::move(state.Values.front().second);
                state.Values.pop_front();
                state.Sink.Next(value);
            }
            if (!state.Stopped && !state.Values.empty()) state.Callback.Schedule();
        };
        const auto state = std::make_shared<State>(std::move(observer), FrameStep::Update, +flush);
        return Detail::SubscribeFrameState(source, state, [](State& state, const T& value) {
            state.Values.emplace_back(FrameTime::Current().FrameCount, value);
            state.Callback.Schedule();
        });
    });
}

template <class T>
Observable<T> Observable<T>::ThrottleFrame() const {
    using State = Detail::FrameState<T, std::optional<T>>;
    return Observable<T>([source = *this](Observer<T> observer) {
        const auto flush = [](State& state) {
            if (!state.Values) return;
            T value = std::move(*state.Values);
            state.Values.reset();
            state.Sink.Next(value);
        };
        const auto state = std::make_shared<State>(std::move(observer), FrameStep::Update, +flush);
        return Detail::SubscribeFrameState(source, state, [](State& state, const T& value) {
            state.Values = value;
            state.Callback.Restart();
        });
    });
}

template <class T>
Observable<std::vector<T>> Observable<T>::BatchFrame() const {
    using State = Detail::FrameState<T, std::vector<T>, std::vector<T>>;
    return Observable<std::vector<T>>([source = *this](Observer<std::vector<T>> observer) {
        const auto flush = [](State& state) {
            const std::vector<T> batch = std::exchange(state.Values, {});
            if (!batch.empty()) state.Sink.Next(batch);
        };
        const auto state =
            std::make_shared<State>(std::move(observer), FrameStep::EndOfFrame, +flush, WaitFor::ThisFrame);
        return Detail::SubscribeFrameState(source, state, [](State& state, const T& value) {
            state.Values.push_back(value);
            state.Callback.Schedule();
        });
    });
}

}  // namespace Mitosa::Rx
