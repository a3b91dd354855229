#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine
{

// One reading of the OS clock: the date and time of day as the device knows them.
struct WallTime
{
    int64_t unixNanoseconds = 0;  // since 1970-01-01 00:00 UTC
    int64_t utcOffsetSeconds = 0; // local time minus UTC at that moment

    bool operator==(const WallTime&) const = default;
};

// The one place the game reads the OS clock (its launch times); game time comes from Time. A recording taps
// every reading, and a replay serves the recorded readings in order, so a replayed run stores the same times.
class WallClock
{
public:
    static WallTime Now();
    // Sees every reading Now gives. Empty: none.
    static void SetTap(std::function<void(const WallTime&)> tap);
    // Serves these readings in order instead of the OS clock, the last one again once they are used up.
    // Empty: the OS clock again.
    static void Replay(std::vector<WallTime> readings);
};

} // namespace engine
