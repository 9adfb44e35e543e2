#include "engine/base/clock.h"

#include "engine/base/services.h"

namespace Mitosa {

using namespace std::chrono;

double Clock::Uptime() {
    const Clock& clock = Services::Get<Clock>();
    return clock._virtual ? clock._virtualUptime : duration<double>(steady_clock::now() - clock._start).count();
}

Clock::WallTime Clock::Wall() {
    const Clock* clock = Services::Find<Clock>();
    if (!clock || !clock->_virtual) return floor<microseconds>(system_clock::now());
    return floor<microseconds>(clock->_wallStart) + round<microseconds>(duration<double>(clock->_virtualUptime));
}

}  // namespace Mitosa
