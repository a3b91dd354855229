// The nail view of a pouring level, checked on the rendered frame: the paint
// shows where the pen went.
#include "DriverProcess.h"
#include "game/painting/ColorDifference.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>

using nlohmann::json;

namespace
{
void Touch(DriverProcess& d, const char* phase, float x, float y)
{
    d.Send({{"cmd", "touch"}, {"phase", phase}, {"x", x}, {"y", y}});
    d.Send({{"cmd", "step"}, {"frames", 1}});
}

template <class Done> json WaitState(DriverProcess& d, float seconds, Done done)
{
    json s = d.Send({{"cmd", "state"}});
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(s); i++)
    {
        d.Send({{"cmd", "step"}, {"frames", 1}});
        s = d.Send({{"cmd", "state"}});
    }
    return s;
}

engine::Color Pixel(DriverProcess& d, float x, float y)
{
    const json answer = d.Send({{"cmd", "pixel"}, {"x", x}, {"y", y}});
    engine::Color c(0, 0, 0, 1);
    if (answer["ok"] == true) engine::Color::TryParseHtmlString(answer["rgb"].get<std::string>(), c);
    return c;
}

std::pair<float, float> ScreenOf(DriverProcess& d, const char* name)
{
    const json p = d.Send({{"cmd", "screen_pos"}, {"name", name}});
    return {p.value("x", -1.0f), p.value("y", -1.0f)};
}

// The pen follows the finger's motion, not its place: moves the held finger
// until the pen's tip is at the target, a few pixels a frame like a slow
// stroke.
void SteerPen(DriverProcess& d, float& fx, float& fy, float tx, float ty)
{
    for (int f = 0; f < 120; f++)
    {
        const json pen = d.Send({{"cmd", "state"}})["pen"]["screen"];
        const float dx = tx - pen[0].get<float>(), dy = ty - pen[1].get<float>();
        if (std::abs(dx) < 2 && std::abs(dy) < 2) return;
        fx += std::clamp(dx * 0.4f, -6.0f, 6.0f);
        fy += std::clamp(dy * 0.4f, -6.0f, 6.0f);
        Touch(d, "move", fx, fy);
    }
}

double DeltaE(engine::Color a, engine::Color b)
{
    return salon::ColorDifference::DeltaE2000(a, b);
}

std::string Rgb(engine::Color c)
{
    return fmt::format("({}, {}, {})", c.r, c.g, c.b); // one call: GCC 12 misreads "(" + string
}
} // namespace

// Level 14 (a green-blue mix, far from a bare nail's pink) poured to its recipe, then one stroke across the
// middle of the nail under the pen. Where the stroke went the nail shows the bottle's colour; the next finger's
// nail, which the stroke never reached, keeps its bare look.
TEST(NailPainting, TheStrokeShowsTheBottlesColourOnThePaintedNailAndNotOnTheNextFinger)
{
    DriverProcess d(FreshDataDir("nail-view"));
    d.Send({{"cmd", "set_pref"}, {"key", "Level"}, {"value", 14}});
    d.Send({{"cmd", "reload"}});
    d.Send({{"cmd", "step"}, {"frames", 2}});
    ASSERT_TRUE(d.Send({{"cmd", "click"}, {"name", "startButton"}})["ok"].get<bool>());
    json s = WaitState(d, 5, [](const json& st) { return st["phase"] == "Dump" && !st["cups"].empty(); });
    ASSERT_EQ(s["gameType"], "Game4") << s.dump();
    d.Send({{"cmd", "wait"}, {"seconds", 2.0}});

    for (size_t i = 0; i < s["cups"].size(); i++)
    {
        const json cup = d.Send({{"cmd", "state"}})["cups"][i]["touch"];
        ASSERT_TRUE(cup.is_array()) << "cup " << i << " cannot be touched";
        Touch(d, "down", cup[0], cup[1]);
        Touch(d, "up", cup[0], cup[1]);
        d.Send({{"cmd", "wait"}, {"seconds", 1.2}});
        const json bottle = d.Send({{"cmd", "state"}})["bottle"]["touch"];
        ASSERT_TRUE(bottle.is_array()) << "the bottle cannot be touched";
        Touch(d, "down", bottle[0], bottle[1]);
        WaitState(d, 8,
                  [i](const json& st)
                  { return st["cups"][i]["curHeight"].get<float>() >= st["cups"][i]["aimHeight"].get<float>(); });
        Touch(d, "up", bottle[0], bottle[1]);
    }
    s = WaitState(d, 3,
                  [](const json& st) {
                      return std::find(st["visible"].begin(), st["visible"].end(), "dumpDyeNextStepButton") !=
                             st["visible"].end();
                  });
    ASSERT_TRUE(d.Send({{"cmd", "click"}, {"name", "dumpDyeNextStepButton"}})["ok"].get<bool>()) << s.dump();
    s = WaitState(d, 8, [](const json& st) { return st["phase"] == "DrawNail" && st["pen"]["isDye"] == true; });
    ASSERT_EQ(s["phase"], "DrawNail") << s.dump();
    d.Send({{"cmd", "wait"}, {"seconds", 1.5}});

    s = d.Send({{"cmd", "state"}});
    const json c = s["bottle"]["color"];
    const engine::Color bottle(c[0], c[1], c[2], 1);
    const auto [nailX, nailY] = ScreenOf(d, "nailHand"); // its root lies under the nail plate's centre
    const auto [nextX, nextY] = ScreenOf(d, "nextNail");
    ASSERT_GT(nailX, 0) << "the painted nail is not on screen";
    ASSERT_GT(nextX, 0) << "the next finger's nail is not on screen";
    const engine::Color bare = Pixel(d, nailX, nailY);
    const engine::Color bareNext = Pixel(d, nextX, nextY);

    // The pen arrives over the nail it paints.
    const json pen = s["pen"]["screen"];
    const auto [workMin, workMax] = std::pair(s["work"]["screen"][0], s["work"]["screen"][1]);
    EXPECT_TRUE(pen[0] >= workMin[0] && pen[0] <= workMax[0] && pen[1] >= workMin[1] && pen[1] <= workMax[1])
        << "the pen starts off the nail: " << s.dump();

    // One stroke through the nail's middle, left to right; the pen ends to the
    // right of the point looked at, so it does not cover it.
    float fx = 270, fy = 480;
    Touch(d, "down", fx, fy);
    for (float x = nailX - 30; x <= nailX + 40; x += 5)
        SteerPen(d, fx, fy, x, nailY);
    Touch(d, "up", fx, fy);
    d.Send({{"cmd", "step"}, {"frames", 2}});

    // The paint is there, under the stroke, and shows the bottle's colour as any face-on surface does.
    const engine::Color painted = Pixel(d, nailX, nailY);
    EXPECT_LE(DeltaE(painted, bottle), 5.0)
        << "the stroke's nail shows " << Rgb(painted) << ", the bottle holds " << Rgb(bottle);
    EXPECT_LT(DeltaE(painted, bottle), DeltaE(bare, bottle) / 3) << "the bare nail showed " << Rgb(bare);
    const engine::Color next = Pixel(d, nextX, nextY);
    EXPECT_LT(DeltaE(next, bareNext), 1.0) << "the next finger changed under a stroke that never reached it";
    EXPECT_GT(DeltaE(next, bottle), 10.0) << "the next finger shows the bottle's colour";
}
