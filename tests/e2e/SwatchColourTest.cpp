#include "ColorDifference.h"
#include "DriverProcess.h"
#include "app/SwatchScene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using nlohmann::json;
using namespace color_difference;

namespace
{

constexpr double MAX_DELTA_E = 5.0; // the most a surface's face-on centre may differ from its colour

// The difference itself, on pairs published with the formula (so a wrong weighting cannot hide a shift).
TEST(ColourDifference, MatchesThePublishedPairs)
{
    struct Pair
    {
        Lab p, q;
        double expected;
    };
    for (const Pair& c : {Pair{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
                          Pair{{50, 2.5, 0}, {73, 25, -18}, 27.1492}, Pair{{50, 2.5, 0}, {50, 0, -2.5}, 4.3065},
                          Pair{{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
                          Pair{{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644}})
        EXPECT_NEAR(DeltaE2000(c.p, c.q), c.expected, 1e-4);
    EXPECT_NEAR(DeltaE("#FFA063", "#FFA063"), 0.0, 1e-9);
    EXPECT_GT(DeltaE("#FFA063", "#EAC47C"), 15.0); // the mustard the reference nail once showed for orange
}

// Every colour of the table on every kind of surface, through the real renderer at the game's view angles:
// at the point the driver names for the surface, the pixel matches the colour.
TEST(SwatchColours, EverySurfaceKindShowsEveryColourOfTheTable)
{
    using namespace salon::swatch_scene;
    struct Scene
    {
        const char* name;
        std::vector<const char*> kinds;
    };
    for (const Scene& scene : {Scene{"SwatchScene", {PAINT_VIEW_KINDS.begin(), PAINT_VIEW_KINDS.end()}},
                               Scene{"PourSwatchScene", {POUR_VIEW_KINDS.begin(), POUR_VIEW_KINDS.end()}}})
    {
        DriverProcess d(FreshDataDir(std::string("swatch-") + scene.name), {"--scene", scene.name});
        ASSERT_TRUE(d.Send({{"cmd", "step"}, {"frames", 3}})["ok"].get<bool>());
        for (const char* kind : scene.kinds)
            for (size_t i = 0; i < COLORS.size(); i++)
            {
                const std::string point = PointName(kind, i);
                json at = d.Send({{"cmd", "screen_pos"}, {"name", point}});
                ASSERT_TRUE(at["ok"].get<bool>()) << scene.name << ": no face-on point for " << point;
                json pixel = d.Send({{"cmd", "pixel"}, {"x", at["x"]}, {"y", at["y"]}});
                ASSERT_TRUE(pixel["ok"].get<bool>()) << pixel.dump();
                EXPECT_LE(DeltaE(COLORS[i], pixel["rgb"]), MAX_DELTA_E)
                    << scene.name << " " << kind << " " << COLORS[i] << " shows " << pixel["rgb"] << " at "
                    << at.dump();
            }
    }
}

// Played as a new player would, levels 1 to 5 (every game type but Game4, whose surfaces Game1 shares): at each
// picture the bot takes, every swatch the driver lists shows its colour, and every kind of surface was seen. Five
// levels keep the sanitizer build's run in minutes; the demo's pictures cover the later levels.
TEST(SwatchColours, PlayedLevelsShowEveryGameColourOnScreen)
{
    const std::string dir = FreshDataDir("swatch-levels");
    DriverProcess d(dir);
    json run = d.Send({{"cmd", "autoplay"}, {"levels", 5}, {"screenshots", dir + "/shots"}});
    ASSERT_TRUE(run["ok"].get<bool>()) << run.dump();
    std::map<std::string, int> seen;
    for (const json& level : run["levels"])
        for (const json& swatch : level.value("swatches", json::array()))
        {
            const std::string what = swatch["what"];
            seen[what]++;
            EXPECT_LE(DeltaE(swatch["color"], swatch["rgb"]), MAX_DELTA_E)
                << "level " << level["level"] << " " << swatch.dump();
        }
    for (const char* what : {"target", "pot", "tip", "paint", "cup", "bottle", "preview"})
        EXPECT_GT(seen[what], 0) << "no " << what << " swatch in levels 1-5";
}

// A design drawn from a pattern shows on the Game2 swatch as it lies in its texture: level 31's latte gradient
// runs brown, orange, white from the swatch's lower edge to its upper one. Wrapped around the swatch, the
// texture's top row covered its face and the others showed as rings at its rim.
TEST(SwatchColours, TheGame2SwatchShowsAPatternedDesignFromBottomToTop)
{
    DriverProcess d(FreshDataDir("swatch-pattern"));
    ASSERT_TRUE(d.Send({{"cmd", "set_pref"}, {"key", "Level"}, {"value", 31}})["ok"].get<bool>());
    ASSERT_TRUE(d.Send({{"cmd", "reload"}})["ok"].get<bool>());
    ASSERT_TRUE(d.Send({{"cmd", "step"}, {"frames", 3}})["ok"].get<bool>());
    ASSERT_EQ(d.Send({{"cmd", "state"}, {"swatches", false}})["gameType"], "Game2");
    json at = d.Send({{"cmd", "screen_pos"}, {"name", "targetSwatch"}});
    ASSERT_TRUE(at["ok"].get<bool>()) << at.dump();
    const std::vector<std::string> bands = {"#A1887F", "#F4A261", "#FFFFFF"}; // the texture's, bottom up
    std::vector<double> lowest(bands.size(), 1e9);
    for (double dy = -24; dy <= 24; dy += 2)
    {
        json pixel = d.Send({{"cmd", "pixel"}, {"x", at["x"]}, {"y", at["y"].get<double>() + dy}});
        ASSERT_TRUE(pixel["ok"].get<bool>()) << pixel.dump();
        for (size_t b = 0; b < bands.size(); b++)
            if (DeltaE(bands[b], pixel["rgb"]) <= MAX_DELTA_E) lowest[b] = std::min(lowest[b], dy);
    }
    for (size_t b = 0; b < bands.size(); b++)
        EXPECT_LT(lowest[b], 1e9) << bands[b] << " does not show on the swatch";
    EXPECT_LT(lowest[0], lowest[1]) << "brown below orange";
    EXPECT_LT(lowest[1], lowest[2]) << "orange below white";
}

} // namespace
