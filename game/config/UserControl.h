#pragma once

#include "engine/Json.h"

#include <vector>

namespace salon
{

// The economy tables of the configuration document.
struct UserControl
{
    std::vector<int> money;      // [lower (inclusive), upper (exclusive)] of a level's random reward
    std::vector<int> day;        // ascending; day[i] (i >= 1) is the last level of day i, day[0] the level before day 1
    std::vector<int> dayReward;  // same length as day: money offered when level day[i] is finished
    std::vector<int> shopCost;   // price of the k-th shop purchase per kind; the last entry repeats
    std::vector<int> shopReward; // money of the k-th shop grant; the last entry repeats

    static void FromJson(const engine::Json& j, UserControl& out, engine::JsonReader& r)
    {
        r.Required(j, "money", out.money);
        r.Required(j, "day", out.day);
        r.Required(j, "dayReward", out.dayReward);
        r.Required(j, "shopCost", out.shopCost);
        r.Required(j, "shopReward", out.shopReward);
    }
};

} // namespace salon
