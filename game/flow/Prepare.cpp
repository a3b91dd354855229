#include "game/flow/Prepare.h"

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/WallClock.h"
#include "engine/kits/GeneralAnalyticsKit.h"
#include "engine/kits/PublisherKit.h"
#include "game/ads/SDKManager.h"
#include "game/core/G.h"

#include <cstdint>
#include <string>

namespace salon
{

std::string Prepare::NowTicks()
{
    // The launch times are wall-clock facts, not game time, so they come from the OS clock (through
    // WallClock, which replays serve). Form: 100 ns ticks since 1 January 0001 local time, the "local" kind
    // (2) in the top two bits.
    const engine::WallTime now = engine::WallClock::Now();
    constexpr uint64_t TICKS_AT_UNIX_EPOCH = 621355968000000000ull;
    constexpr uint64_t LOCAL_KIND = 2ull << 62;
    const int64_t unixTicks = now.unixNanoseconds / 100 + now.utcOffsetSeconds * 10000000;
    const uint64_t ticks = TICKS_AT_UNIX_EPOCH + static_cast<uint64_t>(unixTicks);
    return std::to_string(static_cast<int64_t>((ticks & ~(3ull << 62)) | LOCAL_KIND)); // wraps, as C++20 defines
}

void Prepare::FirstLoginMark()
{
    if (engine::Settings::HasKey(G::FIRST_LOGIN_TIME)) return;
    std::string now = NowTicks();
    engine::Settings::SetString(G::FIRST_LOGIN_TIME, now);
    engine::Log::Info("boot", "Saving first login time:{}", now);
}

void Prepare::LoginMark()
{
    std::string now = NowTicks();
    engine::Settings::SetString(G::LOGIN_TIME, now);
    engine::Log::Info("boot", "Saving login time:{}", now);
}

void Prepare::Start()
{
    engine::kits::PublisherKit::Instance().Initialize();
    FirstLoginMark();
    LoginMark();
    engine::kits::GeneralAnalyticsKit::Instance().Initialize();
    SDKManager::SocialInit();
    engine::kits::PublisherKit::Instance().SetDebugOverlay(false);
    engine::SceneManager::LoadScene(G::Scenes::PLAY_SCENE);
}

} // namespace salon
