// The nail view of a pouring level, checked on the rendered frame: the paint
// shows where the pen went.
#include "DriverProcess.h"
#include "game/painting/ColorDifference.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

using nlohmann::json;

namespace
{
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
        const json pen = d.Send({{"cmd", "state"}, {"swatches", false}})["pen"]["screen"];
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

bool Pressable(const json& state, const char* name)
{
    const json& names = state["pressable"];
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Game1's sheet before its pouring: one dip and one stroke, then the score and on.
void PaintTheSheet(DriverProcess& d)
{
    json s = WaitState(d, 8,
                       [](const json& st)
                       {
                           return st["phase"] == "Play" && !st["pots"].empty() &&
                                  std::all_of(st["pots"].begin(), st["pots"].end(),
                                              [](const json& pot) { return pot["touch"].is_array(); });
                       });
    ASSERT_EQ(s["phase"], "Play") << s.dump();
    const json pot = s["pots"][0]["touch"];
    Touch(d, "down", pot[0], pot[1]);
    Touch(d, "up", pot[0], pot[1]);
    d.Send({{"cmd", "wait"}, {"seconds", 1.0}});
    const json work = d.Send({{"cmd", "state"}, {"swatches", false}})["work"]["screen"];
    float x = (work[0][0].get<float>() + work[1][0].get<float>()) / 2;
    const float y = (work[0][1].get<float>() + work[1][1].get<float>()) / 2;
    Touch(d, "down", x, y);
    for (int i = 0; i < 40; i++)
        Touch(d, "move", x += 3, y);
    Touch(d, "up", x, y);
    s = WaitState(d, 3, [](const json& st) { return Pressable(st, "nextStepButton"); });
    ASSERT_TRUE(d.Send({{"cmd", "click"}, {"name", "nextStepButton"}})["ok"].get<bool>()) << s.dump();
    s = WaitState(d, 8, [](const json& st) { return Pressable(st, "nextButton"); });
    ASSERT_TRUE(d.Send({{"cmd", "click"}, {"name", "nextButton"}})["ok"].get<bool>()) << s.dump();
}

struct PouringLevel
{
    int level;
    const char* gameType;
};

void PrintTo(const PouringLevel& level, std::ostream* out)
{
    *out << "level " << level.level << " (" << level.gameType << ")";
}

class NailPainting : public testing::TestWithParam<PouringLevel>
{
};

// A pouring level (Game1 paints its sheet first, Game4 starts with the pouring), its cups poured to the recipe,
// then one stroke across the middle of the nail under the pen. Where the stroke went the nail shows the bottle's
// colour; the next finger's nail, which the stroke never reached, keeps its bare look. The levels' mixes (a lilac,
// a green-blue) are far from a bare nail's pink.
TEST_P(NailPainting, TheStrokeShowsTheBottlesColourOnThePaintedNailAndNotOnTheNextFinger)
{
    const PouringLevel level = GetParam();
    DriverProcess d(FreshDataDir(fmt::format("nail-view-{}", level.level)));
    d.Send({{"cmd", "set_pref"}, {"key", "Level"}, {"value", level.level}});
    d.Send({{"cmd", "reload"}});
    d.Send({{"cmd", "step"}, {"frames", 2}});
    ASSERT_EQ(d.Send({{"cmd", "state"}, {"swatches", false}})["gameType"], level.gameType);
    ASSERT_TRUE(d.Send({{"cmd", "click"}, {"name", "startButton"}})["ok"].get<bool>());
    if (std::string(level.gameType) == "Game1")
    {
        ASSERT_NO_FATAL_FAILURE(PaintTheSheet(d));
    }
    json s = WaitState(d, 8, [](const json& st) { return st["phase"] == "Dump" && !st["cups"].empty(); });
    ASSERT_EQ(s["phase"], "Dump") << s.dump();
    d.Send({{"cmd", "wait"}, {"seconds", 2.0}});

    for (size_t i = 0; i < s["cups"].size(); i++)
    {
        const json cup = d.Send({{"cmd", "state"}, {"swatches", false}})["cups"][i]["touch"];
        ASSERT_TRUE(cup.is_array()) << "cup " << i << " cannot be touched";
        Touch(d, "down", cup[0], cup[1]);
        Touch(d, "up", cup[0], cup[1]);
        d.Send({{"cmd", "wait"}, {"seconds", 1.2}});
        const json bottle = d.Send({{"cmd", "state"}, {"swatches", false}})["bottle"]["touch"];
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

    s = d.Send({{"cmd", "state"}, {"swatches", false}});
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

INSTANTIATE_TEST_SUITE_P(PouringLevels, NailPainting,
                         testing::Values(PouringLevel{5, "Game1"}, PouringLevel{14, "Game4"}),
                         [](const testing::TestParamInfo<PouringLevel>& info)
                         { return fmt::format("Level{}{}", info.param.level, info.param.gameType); });
