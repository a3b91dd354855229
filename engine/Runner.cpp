/*
 * Reads run options from the command line, applies them, and drives Engine::Frame in one of two
 * loops. RunHeadless advances by a fixed frame time up to a frame limit, while RealtimeLoop::Run
 * measures time with the caller's clock. Both stop once Application reports a quit request, and
 * both let a callback end the run. Options should be applied before the loop starts, so that its
 * frames draw from the seeded generator.
 */
#include "engine/Runner.h"

#include "engine/Application.h"
#include "engine/Charconv.h"
#include "engine/Engine.h"
#include "engine/Random.h"

#include <cmath>
#include <limits>
#include <optional>

namespace engine
{

namespace
{
template <class T> std::optional<T> ParseNumber(const std::string& text)
{
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = FromChars(text.data(), end, value);
    // The number must fill the whole text: "12x" parses as 12 but stops at the x, so it is
    // refused.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}
} // namespace

bool ParseRunOptions(int argc, char** argv, RunOptions& options, std::string* error, std::vector<std::string>* rest)
{
    auto fail = [&](const std::string& message)
    {
        if (error) *error = message;
        return false;
    };
    // Works on a copy, so a bad argument leaves the caller's options as they were. Arguments
    // already passed to rest stay there.
    RunOptions parsed = options;
    for (int i = 1; i < argc; i++)
    {
        std::string arg = argv[i] ? argv[i] : "";
        std::string name = arg, value;
        bool inlineValue = false;
        // Splits at the first "=" only: --data-dir=/a=b has the value /a=b. Arguments without the
        // leading dashes stay whole.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos)
        {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        bool known =
            name == "--frames" || name == "--seconds" || name == "--dt" || name == "--seed" || name == "--data-dir";
        if (!known)
        {
            if (!rest) return fail("unknown argument " + Quoted(arg));
            rest->push_back(arg);
            continue;
        }
        if (!inlineValue)
        {
            if (i + 1 >= argc || !argv[i + 1]) return fail(name + " needs a value");
            value = argv[++i];
        }

        if (name == "--frames")
        {
            auto n = ParseNumber<int>(value);
            if (!n || *n < 0) return fail("--frames needs a whole number of frames (0 or more), got " + Quoted(value));
            parsed.frames = *n;
        }
        else if (name == "--seconds")
        {
            auto s = ParseNumber<double>(value);
            // NaN and infinity are both "not below 0", so the range test alone would let them in.
            if (!s || !std::isfinite(*s) || *s < 0)
                return fail("--seconds needs a number of seconds (0 or more), got " + Quoted(value));
            parsed.seconds = *s;
        }
        else if (name == "--dt")
        {
            auto s = ParseNumber<double>(value);
            if (!s || !std::isfinite(*s) || *s <= 0)
                return fail("--dt needs a frame time in seconds above 0, got " + Quoted(value));
            parsed.dt = *s;
        }
        else if (name == "--seed")
        {
            auto n = ParseNumber<uint32_t>(value);
            if (!n) return fail("--seed needs a whole number from 0 to 4294967295, got " + Quoted(value));
            parsed.seed = *n;
            parsed.seedSet = true;
        }
        else
        {
            if (value.empty()) return fail("--data-dir needs a folder");
            parsed.dataDir = value;
        }
    }
    options = parsed;
    return true;
}

void ApplyRunOptions(const RunOptions& options)
{
    Random::InitState(options.seed);
    if (!options.dataDir.empty()) Application::SetDataPath(options.dataDir);
}

int RunHeadless(const RunOptions& options, std::function<bool()> perFrame)
{
    int64_t limit = std::numeric_limits<int64_t>::max();
    // A negative count means no limit. When frames and seconds are both given, the smaller count
    // wins.
    if (options.frames >= 0) limit = options.frames;
    if (options.seconds >= 0 && options.dt > 0)
    {
        // Whole frames covering the time; a quotient within a hair of a whole number is that number.
        double quotient = options.seconds / options.dt;
        double nearest = std::round(quotient);
        // One second at 0.3 is 3.33, so 4 frames; but 60.0000001 is rounding noise and gives 60,
        // where ceil alone would give 61.
        double count = std::fabs(quotient - nearest) < 1e-6 ? nearest : std::ceil(quotient);
        // Compared as doubles first, so a count too large for the integer type is never cast.
        if (count < static_cast<double>(limit)) limit = static_cast<int64_t>(count);
    }
    int frames = 0;
    while (frames < limit && frames < std::numeric_limits<int>::max() && !Application::IsQuitRequested())
    {
        Engine::Frame(options.dt);
        frames++;
        // Asked after the frame has been counted, so the frame that ends the run is part of the
        // result.
        if (perFrame && !perFrame()) break;
    }
    return frames;
}

void RealtimeLoop::Run(std::function<bool()> pollEvents, std::function<void()> present,
                       std::function<double()> nowSeconds, double maxDt)
{
    double last = nowSeconds();
    while (!Application::IsQuitRequested())
    {
        if (!pollEvents()) break;
        double now = nowSeconds();
        double dt = now - last;
        // Moved on before dt is limited, so time cut off after a stall is dropped rather than made
        // up in later frames.
        last = now;
        // A clock that stepped back counts as no time; a stall (debugger, dragged window) as maxDt.
        if (!(dt > 0)) dt = 0;
        // With maxDt at 0.1, a two-second stall advances the game by 0.1 seconds.
        if (dt > maxDt) dt = maxDt;
        Engine::Frame(dt);
        if (present) present();
    }
}

} // namespace engine
