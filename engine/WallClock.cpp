/*
 * Supplies wall-clock readings from the OS or, while a replay list is set, from that list, and
 * shows each one to the tap.
 */
#include "engine/WallClock.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace engine
{

namespace
{
struct State
{
    std::function<void(const WallTime&)> tap;
    std::vector<WallTime> replay;
    size_t next = 0; // the replayed reading Now gives next
};

State& S()
{
    static State state;
    return state;
}

WallTime ReadOsClock()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    // The local breakdown is needed only for its UTC offset, which includes daylight saving.
    localtime_r(&seconds, &local);
    return {duration_cast<nanoseconds>(now.time_since_epoch()).count(), static_cast<int64_t>(local.tm_gmtoff)};
}
} // namespace

WallTime WallClock::Now()
{
    State& s = S();
    WallTime t;
    if (s.replay.empty())
        t = ReadOsClock();
    else
    {
        t = s.replay[s.next];
        // Stops on the last entry: three readings are served as 0, 1, 2, 2.
        if (s.next + 1 < s.replay.size()) s.next++;
    }
    if (s.tap) s.tap(t);
    return t;
}

void WallClock::SetTap(std::function<void(const WallTime&)> tap)
{
    S().tap = std::move(tap);
}

void WallClock::Replay(std::vector<WallTime> readings)
{
    S().replay = std::move(readings);
    // Restarts at the first entry, which also keeps the index inside a shorter list.
    S().next = 0;
}

} // namespace engine
