#include "game/flow/Prepare.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

// The launch times are 100 ns ticks since 1 January 0001 with the "local" kind (2) in the top two bits.
TEST(Prepare, LaunchTimeIsLocalTicksOfThisCentury)
{
    const std::string text = salon::Prepare::NowTicks();
    const int64_t packed = std::stoll(text);
    const uint64_t bits = static_cast<uint64_t>(packed);
    EXPECT_EQ(bits >> 62, 2u) << text;
    const uint64_t ticks = bits & ~(3ull << 62);
    constexpr uint64_t TICKS_PER_YEAR = 315569520000000ull; // 365.2425 days
    const double year = 1.0 + static_cast<double>(ticks) / static_cast<double>(TICKS_PER_YEAR);
    EXPECT_GT(year, 2020.0);
    EXPECT_LT(year, 2200.0);
}
