/*
 * Turns the frame loop into streams of numbers: one per update, one after a delay, or one per
 * period. Each subscription makes its own ticker, arms its callback and registers it in a shared
 * service, which keeps it alive. When the callback runs, the ticker delivers a value and then
 * either arms itself again or, for a one-shot timer, removes itself. The handle given to the
 * subscriber only refers to the ticker weakly.
 */
#include "foundation/rx/timers.h"

#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/base/frame_time.h"
#include "engine/base/services.h"
#include "foundation/rx/frame_callback.h"
#include "foundation/rx/operators/forward.h"

namespace Mitosa::Rx {
namespace {

struct Ticker;

/// The frame loop's share of the timers: it owns every ticker that is subscribed, so that dropping a handle leaves
/// the timer running. The tickers end with the engine.
struct RunningTickers {
    std::unordered_map<Ticker*, std::shared_ptr<Ticker>> Tickers;
};

/// One subscription to a frame-driven stream.
struct Ticker : std::enable_shared_from_this<Ticker> {
    Ticker(Observer<std::int64_t> sink, TimeKind kind, std::optional<double> period)
        : Sink(std::move(sink)), Kind(kind), Period(period), Callback(FrameStep::Update, [this] {
              // Tick may call Stop, directly or through the subscriber, which erases the owning
              // entry; this reference keeps the ticker alive until Tick returns.
              const auto keep = shared_from_this();
              Tick();
          }) {}

    void Tick() {
        if (!Period) {
            if (Due) {
                Stop();
                Sink.Next(0);
                Sink.Completed();
                return;
            }
            Sink.Next(FrameTime::Current().FrameCount);
            Callback.Schedule();
            return;
        }
        const std::int64_t count = Count++;
        const double now = FrameCallback::Now(Kind);
        *Due += *Period;
        // Ticks keep to their grid unless a whole period was missed. With a period of 1 and a tick
        // due at 10, running at 10.2 makes the next due at 11; running at 12.5 makes it 13.5, and
        // the missed ticks are skipped.
        if (*Due <= now) *Due = now + *Period;
        // Armed before the value is handed on, so that a subscriber disposing its handle from
        // inside Next cancels the next tick.
        Callback.ScheduleAt(*Due, Kind);
        Sink.Next(count);
    }

    void Start() { Services::Get<RunningTickers>().Tickers.emplace(this, shared_from_this()); }

    void Stop() {
        Callback.Stop();
        if (auto* running = Services::Find<RunningTickers>()) running->Tickers.erase(this);
    }

    Observer<std::int64_t> Sink;
    TimeKind Kind;
    /// Set for a periodic timer; a one-shot timer and every-update have none.
    std::optional<double> Period;
    /// When the next tick is due; every-update has none.
    std::optional<double> Due;
    std::int64_t Count = 0;
    FrameCallback Callback;
};

DisposableHandle Hold(const std::shared_ptr<Ticker>& ticker) {
    ticker->Start();
    return MakeDisposable([weak = std::weak_ptr<Ticker>(ticker)] {
        // Once a one-shot timer has fired and gone, the lock fails and disposing does nothing.
        if (const auto ticker = weak.lock()) ticker->Stop();
    });
}

}  // namespace

Observable<std::int64_t> EveryUpdate() {
    return Observable<std::int64_t>([](Observer<std::int64_t> observer) {
        const auto ticker = std::make_shared<Ticker>(std::move(observer), TimeKind::Scaled, std::nullopt);
        ticker->Callback.Schedule();
        return Hold(ticker);
    });
}

Observable<std::int64_t> Timer(double seconds, TimeKind kind) {
    return Observable<std::int64_t>([seconds, kind](Observer<std::int64_t> observer) {
        const auto ticker = std::make_shared<Ticker>(std::move(observer), kind, std::nullopt);
        ticker->Due = FrameCallback::Now(kind) + seconds;
        ticker->Callback.ScheduleAt(*ticker->Due, kind);
        return Hold(ticker);
    });
}

Observable<std::int64_t> Interval(double period, bool firstAtOnce, TimeKind kind) {
    return Observable<std::int64_t>([period, firstAtOnce, kind](Observer<std::int64_t> observer) {
        const auto ticker = std::make_shared<Ticker>(std::move(observer), kind, period);
        ticker->Due = FrameCallback::Now(kind) + period;
        if (firstAtOnce) {
            // Value 0 is given right here, so the first tick, one period later, gives 1.
            ticker->Count = 1;
            if (!Detail::TryNext(ticker->Sink, std::int64_t{0})) return DisposableHandle();
        }
        ticker->Callback.ScheduleAt(*ticker->Due, kind);
        return Hold(ticker);
    });
}

}  // namespace Mitosa::Rx
