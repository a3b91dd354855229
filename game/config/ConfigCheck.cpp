/*
 * Examines a loaded GameData and returns the problems found as a list, without changing the data.
 * CheckInvariants tests the rules the game's own logic depends on, while CheckContent tests
 * stricter expectations about amounts, variety and agreement between records. Each runs its
 * helpers in a fixed order over one Problems collector, so that order is also the order of the
 * report. Neither entry point calls the other, so a caller who wants both sets of rules must run
 * both. TargetColor repeats the dose-by-dose mixing, and the design checks compare its result with
 * the written colours.
 */
#include "game/config/ConfigCheck.h"

#include "game/config/GameData.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <set>

namespace salon
{

// An empty field drops its leading space as well: ("levels", "", "no levels") reads "levels: no
// levels", while a field "money" of "userControl" starts "userControl money: ".
std::string ConfigProblem::Text() const
{
    return record + (field.empty() ? "" : " " + field) + ": " + reason;
}

namespace
{

// Gathers the findings of one run in the order they are made. Add and Warn differ only in the last
// flag, which is true for a warning, so a list that is not empty does not by itself mean failure.
class Problems
{
public:
    std::vector<ConfigProblem> list;

    void Add(std::string record, std::string field, std::string reason)
    {
        list.push_back({std::move(record), std::move(field), std::move(reason), false});
    }
    void Warn(std::string record, std::string field, std::string reason)
    {
        list.push_back({std::move(record), std::move(field), std::move(reason), true});
    }
};

// Gives both the zero-based position and the id, since ids can repeat or be wrong: the fifth level
// with id 5 becomes "levels[4] (id 5)".
template <class T> std::string RecordName(const char* array, size_t index, const T& record)
{
    return fmt::format("{}[{}] (id {})", array, index, record.id);
}

// The game keeps the last record of a repeated id, so a repeat is a warning, not a failure.
template <class T> void CheckUniqueIds(Problems& p, const char* array, const std::vector<T>& records)
{
    std::map<int, size_t> first;
    for (size_t i = 0; i < records.size(); i++)
    {
        // emplace leaves an existing entry alone, so the map holds on to the first position. Ids
        // 3, 7, 3 give one warning, for position 2, which names position 0.
        auto [at, inserted] = first.emplace(records[i].id, i);
        if (!inserted)
            p.Warn(RecordName(array, i, records[i]), "id",
                   fmt::format("repeats the id of {}[{}]; the game keeps this one", array, at->second));
    }
}

// Zero passes; only values below it are reported.
void CheckNotNegative(Problems& p, const std::string& record, const char* field, int value)
{
    if (value < 0) p.Add(record, field, fmt::format("{} is negative", value));
}

template <class T> bool HasId(const std::vector<T>& records, int id)
{
    return std::any_of(records.begin(), records.end(), [id](const T& r) { return r.id == id; });
}

// Returns a pointer into gd.nailDatas, or null when no record has the id. It stays valid only
// while that vector is unchanged.
const NailData* FindDesign(const GameData& gd, int id)
{
    // The last record with the id, as the table keeps it.
    const NailData* found = nullptr;
    // The loop must not stop at the first match, or a repeated id would be checked against a
    // different record from the one the game uses.
    for (const NailData& d : gd.nailDatas)
        if (d.id == id) found = &d;
    return found;
}

// The largest gap in any one of red, green and blue: (1, 0.5, 0) against (0.9, 0.5, 0.3) gives
// 0.3. Alpha is left out because TargetColor mixes its dyes with alpha 0.
float MaxChannelDifference(engine::Color a, engine::Color b)
{
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

void CheckLevels(Problems& p, const GameData& gd)
{
    const auto& levels = gd.levels;
    if (levels.empty())
    {
        p.Add("levels", "", "no levels");
        return;
    }
    // With n records, finding every id from 1 to n also rules out repeats and ids outside the
    // range. Ids 1, 2, 2 and ids 1, 2, 4 are both reported as missing 3.
    std::set<int> ids;
    for (const LevelData& l : levels)
        ids.insert(l.id);
    int n = static_cast<int>(levels.size());
    for (int id = 1; id <= n; id++)
        if (!ids.count(id)) p.Add("levels", "id", fmt::format("no level with id {} (ids must run 1..{})", id, n));
    for (size_t i = 0; i < levels.size(); i++)
    {
        const LevelData& l = levels[i];
        std::string record = RecordName("levels", i, l);
        if (l.skyIndex < 1 || l.skyIndex > 8) p.Add(record, "skyIndex", fmt::format("{} is outside 1..8", l.skyIndex));
        if (l.gameType < 0 || l.gameType > 4) p.Add(record, "gameType", fmt::format("{} is outside 0..4", l.gameType));
        // The dose tests below need a design, so a missing one is reported and they are skipped.
        // Only game types 1 and 4 pour; other types accept the design as it is.
        const NailData* design = FindDesign(gd, l.nailDataId);
        if (!design)
            p.Add(record, "nailDataId", fmt::format("no nail design with id {}", l.nailDataId));
        else if (l.gameType == 1 || l.gameType == 4)
        {
            // Pouring divides each cup's share by its dose count and the corner holds four cups.
            if (design->colors.size() > 4)
                p.Add(record, "nailDataId",
                      fmt::format("pouring level uses design {} with {} colours (at most 4)", design->id,
                                  design->colors.size()));
            // This is stricter than CheckDesigns, which lets a single zero through: counts {2, 0}
            // are accepted there but not for a pouring level.
            if (std::any_of(design->colorCount.begin(), design->colorCount.end(), [](int c) { return c < 1; }))
                p.Add(record, "nailDataId",
                      fmt::format("pouring level uses design {} with a colour of 0 doses", design->id));
        }
    }
}

void CheckDesigns(Problems& p, const GameData& gd)
{
    if (gd.nailDatas.empty()) p.Add("nailDatas", "", "no nail designs");
    for (size_t i = 0; i < gd.nailDatas.size(); i++)
    {
        const NailData& d = gd.nailDatas[i];
        std::string record = RecordName("nailDatas", i, d);
        if (d.colors.empty()) p.Add(record, "colors", "no colours");
        for (size_t c = 0; c < d.colors.size(); c++)
            if (!engine::Color::ParseHtml(d.colors[c]))
                p.Add(record, fmt::format("colors[{}]", c), fmt::format("\"{}\" is not a #RRGGBB colour", d.colors[c]));
        // The two lists are parallel, entry c of colorCount being the doses of colour c, so their
        // lengths must agree.
        if (d.colorCount.size() != d.colors.size())
            p.Add(record, "colorCount", fmt::format("{} entries for {} colours", d.colorCount.size(), d.colors.size()));
        // Only counts within the range are summed, in a wide type so that a long list cannot
        // overflow.
        long long doses = 0;
        for (size_t c = 0; c < d.colorCount.size(); c++)
        {
            if (d.colorCount[c] < 0)
                p.Add(record, fmt::format("colorCount[{}]", c), fmt::format("{} doses is negative", d.colorCount[c]));
            else if (d.colorCount[c] > ConfigCheck::MAX_PLAYABLE_DOSES)
                p.Add(record, fmt::format("colorCount[{}]", c),
                      fmt::format("{} doses; the target is mixed one dose at a time, at most {}", d.colorCount[c],
                                  ConfigCheck::MAX_PLAYABLE_DOSES));
            else
                doses += d.colorCount[c];
        }
        // Counts {0, 0} pass the test of each entry but leave the mix at its black start. An empty
        // list is left to the length comparison above.
        if (doses == 0 && !d.colorCount.empty())
            p.Add(record, "colorCount", "no doses at all: the target would be black");
        // Without a texture the written mix colour must be readable. The textured case is covered
        // by CheckDesignContent, so the same fault is not reported by both.
        if (d.diffuseTex.empty() && !engine::Color::ParseHtml(d.mixColor))
            p.Add(record, "mixColor", fmt::format("\"{}\" is not a #RRGGBB colour", d.mixColor));
    }
}

void CheckEconomy(Problems& p, const GameData& gd)
{
    const UserControl& u = gd.userControl;
    // The length is tested first because the next branch reads entries 0 and 1.
    if (u.money.size() < 2)
        p.Add("userControl", "money", fmt::format("{} entries; needs [lower, upper]", u.money.size()));
    else if (u.money[0] >= u.money[1])
        p.Add("userControl", "money", fmt::format("lower bound {} is not below the upper {}", u.money[0], u.money[1]));
    if (u.day.size() < 2)
        p.Add("userControl", "day", fmt::format("{} entries; needs at least 2", u.day.size()));
    else
    {
        if (u.day[0] != 0)
            p.Add("userControl", "day[0]", fmt::format("{}; must be 0 (the level before day 1)", u.day[0]));
        // Each entry from 1 on is the last level of that day, so the values must rise strictly.
        // With {0, 3, 7}, day 1 is levels 1 to 3 and day 2 is levels 4 to 7, four marks on the
        // bar. The difference is taken in long long because extreme values could overflow int.
        for (size_t i = 1; i < u.day.size(); i++)
            if (u.day[i] <= u.day[i - 1])
                p.Add("userControl", fmt::format("day[{}]", i),
                      fmt::format("{} does not follow {} in ascending order", u.day[i], u.day[i - 1]));
            else if (static_cast<long long>(u.day[i]) - u.day[i - 1] > ConfigCheck::MAX_DAY_LEVELS)
                p.Add("userControl", fmt::format("day[{}]", i),
                      fmt::format("a day of {} levels; the day bar shows one mark a level, at most {}",
                                  static_cast<long long>(u.day[i]) - u.day[i - 1], ConfigCheck::MAX_DAY_LEVELS));
        // Levels past the last id replay the five positions d-1 .. d+3, d = day[length - 2].
        int d = u.day[u.day.size() - 2];
        // Positions count from 0, so reaching d+3 takes d+4 levels: day {0, 5, 9} gives d = 5,
        // positions 4 to 8 and 9 levels. A d below 1 would make the first position negative. With
        // only two entries d is day[0], which must be 0, so in effect a third entry is required.
        long long needed = static_cast<long long>(d) + 4;
        if (d < 1)
            p.Add("userControl", fmt::format("day[{}]", u.day.size() - 2),
                  fmt::format("{}; the replay loop needs it to be at least 1", d));
        else if (static_cast<long long>(gd.levels.size()) < needed)
            p.Add("levels", "",
                  fmt::format("{} levels; the replay loop after day[{}] = {} needs at least {}", gd.levels.size(),
                              u.day.size() - 2, d, needed));
    }
    // Rewards are indexed like the days, including entry 0, which stands for the level before day
    // 1.
    if (u.dayReward.size() != u.day.size())
        p.Add("userControl", "dayReward",
              fmt::format("{} entries for {} days entries", u.dayReward.size(), u.day.size()));
    if (u.shopCost.empty()) p.Add("userControl", "shopCost", "no prices");
    if (u.shopReward.empty()) p.Add("userControl", "shopReward", "no grants");
}

void CheckUnlocks(Problems& p, const GameData& gd)
{
    if (!HasId(gd.fingerNailDatas, 1))
        p.Add("fingerNailDatas", "id", "no nail shape with id 1 (the default selection)");
    if (!HasId(gd.penTools, 1)) p.Add("penTools", "id", "no pen with id 1 (the default selection)");

    // Stays false for an empty table too, so that case is reported by the same test after the
    // loop.
    bool anyUnscheduled = false;
    for (size_t i = 0; i < gd.unlockDatas.size(); i++)
    {
        const UnlockData& u = gd.unlockDatas[i];
        std::string record = RecordName("unlockDatas", i, u);
        if (u.typeName == "nail")
        {
            if (!HasId(gd.fingerNailDatas, u.typeId))
                p.Add(record, "typeId", fmt::format("no nail shape with id {}", u.typeId));
        }
        else if (u.typeName == "pen")
        {
            if (!HasId(gd.penTools, u.typeId)) p.Add(record, "typeId", fmt::format("no pen with id {}", u.typeId));
        }
        else
            p.Add(record, "typeName", fmt::format("\"{}\" is neither \"nail\" nor \"pen\"", u.typeName));
        // A positive order places the record in the schedule, and a step of 0 levels would unlock
        // it together with the one before. Records of order 0 or below may have any needLevel
        // here.
        if (u.order > 0 && u.needLevel < 1)
            p.Add(record, "needLevel", fmt::format("{}; a scheduled unlock needs at least 1", u.needLevel));
        if (u.order <= 0) anyUnscheduled = true;
    }
    // The progress toward the first scheduled unlock is measured from the record before it.
    if (!anyUnscheduled) p.Add("unlockDatas", "order", "no record of order 0 or below at the head of the schedule");
}

} // namespace

// Computes the colour that results from adding every dose in list order, as a running average. Two
// doses of red and one of blue give red, red, then a third of the way to blue: (2/3, 0, 1/3).
// Returns nullopt when a dye cannot be read or a count is above MAX_PLAYABLE_DOSES; with no doses
// the result is black.
std::optional<engine::Color> ConfigCheck::TargetColor(const NailData& design)
{
    engine::Color color = engine::Color::black();
    float m = 1.0f;
    // Taking the shorter length keeps both lists in bounds when CheckDesigns would report them as
    // unequal.
    size_t n = std::min(design.colors.size(), design.colorCount.size());
    for (size_t i = 0; i < n; i++)
    {
        std::optional<engine::Color> dye = engine::Color::ParseHtml(design.colors[i]);
        // The upper limit also bounds the inner loop, so a huge count in the data cannot stall the
        // check. A negative count simply adds nothing.
        if (!dye || design.colorCount[i] > MAX_PLAYABLE_DOSES) return std::nullopt;
        dye->a = 0.0f; // a pot's colour, as the pen takes it
        for (int k = 0; k < design.colorCount[i]; k++)
        {
            // m is the number of the dose being added. The first has weight 1/1 and replaces the
            // black start entirely; the second has 1/2, the third 1/3, so all doses end up with
            // equal shares.
            color = engine::Color::Lerp(color, *dye, 1.0f / m);
            m += 1.0f;
        }
    }
    return color;
}

// An empty result means that no rule was broken. The helpers called here use only Add, so every
// entry is a failure and not a warning.
std::vector<ConfigProblem> ConfigCheck::CheckInvariants(const GameData& gd)
{
    Problems p;
    CheckLevels(p, gd);
    CheckDesigns(p, gd);
    CheckEconomy(p, gd);
    CheckUnlocks(p, gd);
    // The list is a member of p, not a local of its own, so a plain return would copy it.
    return std::move(p.list);
}

namespace
{

void CheckLevelContent(Problems& p, const GameData& gd)
{
    int n = static_cast<int>(gd.levels.size());
    if (n < ConfigCheck::MIN_LEVELS)
        p.Add("levels", "", fmt::format("{} levels; the content has at least {}", n, ConfigCheck::MIN_LEVELS));
    // CheckInvariants accepts the ids 1..n in any order; here each must also stand in its place,
    // id 1 at position 0 and so on.
    for (size_t i = 0; i < gd.levels.size(); i++)
        if (gd.levels[i].id != static_cast<int>(i) + 1)
            p.Add(RecordName("levels", i, gd.levels[i]), "id",
                  fmt::format("stands at position {}; keep id = position + 1", i));
    for (int type = 0; type <= 4; type++)
    {
        bool early = false, later = false;
        // The conditional picks which of the two flags to set, and level EARLY_LEVELS itself
        // counts as early. Each game type has to set both flags to pass.
        for (const LevelData& l : gd.levels)
            if (l.gameType == type) (l.id <= ConfigCheck::EARLY_LEVELS ? early : later) = true;
        if (!early)
            p.Add("levels", "gameType",
                  fmt::format("game type {} is not played within levels 1..{}", type, ConfigCheck::EARLY_LEVELS));
        if (!later)
            p.Add("levels", "gameType",
                  fmt::format("game type {} does not come back after level {}", type, ConfigCheck::EARLY_LEVELS));
    }
    // Use is judged by id, so records that share a used id all count as used.
    std::set<int> used;
    for (const LevelData& l : gd.levels)
        used.insert(l.nailDataId);
    for (size_t i = 0; i < gd.nailDatas.size(); i++)
        if (!used.count(gd.nailDatas[i].id))
            p.Add(RecordName("nailDatas", i, gd.nailDatas[i]), "id", "no level uses this design");
}

void CheckDesignContent(Problems& p, const GameData& gd)
{
    // Targets of the designs already visited, with their positions. Comparing each design only
    // with earlier ones reports a close pair once, on the later record.
    std::vector<std::pair<size_t, engine::Color>> targets;
    bool anyTextured = false;
    for (size_t i = 0; i < gd.nailDatas.size(); i++)
    {
        const NailData& d = gd.nailDatas[i];
        std::string record = RecordName("nailDatas", i, d);
        if (d.colors.size() < 1 || d.colors.size() > static_cast<size_t>(ConfigCheck::MAX_COLORS))
            p.Add(record, "colors",
                  fmt::format("{} colours; a design has 1..{}", d.colors.size(), ConfigCheck::MAX_COLORS));
        for (size_t c = 0; c < d.colorCount.size(); c++)
            if (d.colorCount[c] < 1 || d.colorCount[c] > ConfigCheck::MAX_DOSES)
                p.Add(record, fmt::format("colorCount[{}]", c),
                      fmt::format("{} doses; every colour takes 1..{}", d.colorCount[c], ConfigCheck::MAX_DOSES));
        // Unreadable colours are left out, since CheckDesigns reports them; the colour positions
        // in the two comparisons below count within this list.
        std::vector<engine::Color> parsed;
        for (const std::string& text : d.colors)
            if (auto c = engine::Color::ParseHtml(text)) parsed.push_back(*c);
        // b starts after a, so each pair is compared once and no colour is compared with itself.
        for (size_t a = 0; a < parsed.size(); a++)
            for (size_t b = a + 1; b < parsed.size(); b++)
                if (MaxChannelDifference(parsed[a], parsed[b]) < ConfigCheck::MIN_TARGET_DIFFERENCE)
                    p.Add(record, "colors", fmt::format("colours {} and {} are the same dye", a, b));
        // Must come before the continue below, so that a textured design still counts when its
        // target cannot be computed.
        anyTextured = anyTextured || !d.diffuseTex.empty();
        std::optional<engine::Color> target = ConfigCheck::TargetColor(d);
        if (!target) continue;
        // A target that a single pot already matches needs no mixing.
        if (parsed.size() > 1)
            for (size_t c = 0; c < parsed.size(); c++)
                if (MaxChannelDifference(parsed[c], *target) < ConfigCheck::MIN_TARGET_DIFFERENCE)
                    p.Add(record, "colorCount", fmt::format("the target is colour {} on its own", c));
        // The written colour may differ from the computed target by up to MIX_COLOR_TOLERANCE in
        // each channel, which leaves room for rounding to hexadecimal digits.
        if (auto mix = engine::Color::ParseHtml(d.mixColor))
        {
            if (MaxChannelDifference(*mix, *target) > ConfigCheck::MIX_COLOR_TOLERANCE)
                p.Add(record, "mixColor",
                      fmt::format("{} is not the target #{}", d.mixColor, engine::Color::ToHtmlRGB(*target)));
        }
        else if (!d.diffuseTex.empty())
            p.Add(record, "mixColor", fmt::format("\"{}\" is not a #RRGGBB colour", d.mixColor));
        for (const auto& [other, otherTarget] : targets)
            if (MaxChannelDifference(otherTarget, *target) < ConfigCheck::MIN_TARGET_DIFFERENCE)
                p.Add(record, "colors",
                      fmt::format("its target #{} is too close to that of {}", engine::Color::ToHtmlRGB(*target),
                                  RecordName("nailDatas", other, gd.nailDatas[other])));
        // Added after the comparison loop, or the design would be found too close to itself.
        targets.emplace_back(i, *target);
    }
    if (!anyTextured) p.Add("nailDatas", "diffuseTex", "no textured design");
}

void CheckEconomyContent(Problems& p, const GameData& gd)
{
    const UserControl& u = gd.userControl;
    // Entry 0 is not a day: {0, 3, 7} is two days. The cast comes before the subtraction so that
    // an empty list gives -1 and not a huge unsigned number.
    int days = static_cast<int>(u.day.size()) - 1;
    if (days < ConfigCheck::MIN_DAYS)
        p.Add("userControl", "day", fmt::format("{} days; the content has at least {}", days, ConfigCheck::MIN_DAYS));
    if (!u.day.empty() && u.day.back() > static_cast<int>(gd.levels.size()))
        p.Add("userControl", fmt::format("day[{}]", u.day.size() - 1),
              fmt::format("day ends at level {} beyond the {} levels", u.day.back(), gd.levels.size()));
    if (u.money.size() >= 1 && u.money[0] < 1)
        p.Add("userControl", "money", fmt::format("lower bound {}; every level pays something", u.money[0]));
    if (u.money.size() > 2)
        p.Add("userControl", "money", fmt::format("{} entries; only [lower, upper] is read", u.money.size()));
    // Starts at 1 because entry 0 belongs to no day, though it still serves as the lower bound for
    // the first day's reward. Equal rewards on successive days are allowed.
    for (size_t i = 1; i < u.dayReward.size(); i++)
    {
        if (u.dayReward[i] < 1)
            p.Add("userControl", fmt::format("dayReward[{}]", i),
                  fmt::format("{}; every day pays a reward", u.dayReward[i]));
        else if (u.dayReward[i] < u.dayReward[i - 1])
            p.Add("userControl", fmt::format("dayReward[{}]", i),
                  fmt::format("{} falls below the previous day's {}", u.dayReward[i], u.dayReward[i - 1]));
    }
    // Despite the name, equal neighbours pass: {100, 100, 200} is accepted and {100, 50} reports
    // entry 1. Entry 0 is tested for being positive too, and a value that is not positive is not
    // also compared with the one before.
    auto rising = [&p](const std::vector<int>& values, const char* field)
    {
        for (size_t i = 0; i < values.size(); i++)
        {
            if (values[i] < 1)
                p.Add("userControl", fmt::format("{}[{}]", field, i), fmt::format("{} is not positive", values[i]));
            else if (i > 0 && values[i] < values[i - 1])
                p.Add("userControl", fmt::format("{}[{}]", field, i),
                      fmt::format("{} falls below the previous {}", values[i], values[i - 1]));
        }
    };
    rising(u.shopCost, "shopCost");
    rising(u.shopReward, "shopReward");
}

// Joins one kind of item with its unlock records by type name and id. T needs only an id, so nail
// shapes and pens share the code. The sign of order decides how an item is obtained: 0 is owned
// from the start, above 0 comes by playing, below 0 is sold in the shop only.
template <class T>
void CheckGoodsContent(Problems& p, const GameData& gd, const std::vector<T>& goods, const char* array,
                       const char* typeName)
{
    if (goods.size() < static_cast<size_t>(ConfigCheck::MIN_GOODS))
        p.Add(array, "", fmt::format("{} records; the content has at least {}", goods.size(), ConfigCheck::MIN_GOODS));
    bool scheduled = false, shopOnly = false;
    for (size_t i = 0; i < goods.size(); i++)
    {
        const T& g = goods[i];
        std::vector<const UnlockData*> records;
        for (const UnlockData& u : gd.unlockDatas)
            if (u.typeName == typeName && u.typeId == g.id) records.push_back(&u);
        std::string record = RecordName(array, i, g);
        // An item with no record or several is reported and skipped, so it does not count toward
        // the scheduled or shop-only requirement after the loop.
        if (records.size() != 1)
        {
            p.Add(record, "id", fmt::format("{} unlock records; the shop lists exactly one per item", records.size()));
            continue;
        }
        const UnlockData& u = *records.front();
        if (g.id == 1 && u.order != 0)
            p.Add(record, "id",
                  fmt::format("the default item's unlock record {} has order {}; it must be owned (0)", u.id, u.order));
        scheduled = scheduled || u.order > 0;
        shopOnly = shopOnly || u.order < 0;
    }
    if (!scheduled) p.Add(array, "", fmt::format("no {} is unlocked by playing (order > 0)", typeName));
    if (!shopOnly) p.Add(array, "", fmt::format("no {} is sold in the shop only (order < 0)", typeName));
}

void CheckUnlockContent(Problems& p, const GameData& gd)
{
    CheckGoodsContent(p, gd, gd.fingerNailDatas, "fingerNailDatas", "nail");
    CheckGoodsContent(p, gd, gd.penTools, "penTools", "pen");
    // The running level at which the next scheduled item unlocks. Each needLevel is a distance
    // from the previous unlock: steps 2, 3 and 4 give levels 3, 6 and 10, so with 9 levels only
    // the last is reported.
    long long level = 1;
    std::vector<const UnlockData*> sorted;
    for (const UnlockData& u : gd.unlockDatas)
        sorted.push_back(&u);
    // Sorting pointers leaves gd untouched. Order comes first and id breaks ties, since the sum
    // below depends on the sequence of the records.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const UnlockData* a, const UnlockData* b)
                     { return a->order != b->order ? a->order < b->order : a->id < b->id; });
    for (size_t i = 0; i < gd.unlockDatas.size(); i++)
    {
        const UnlockData& u = gd.unlockDatas[i];
        std::string record = RecordName("unlockDatas", i, u);
        if (u.id == 0) p.Add(record, "id", "0; the shop's unlock highlight skips id 0");
        if (u.order < 0 && u.level < 1)
            p.Add(record, "level", fmt::format("{}; a shop item is offered from a level of at least 1", u.level));
    }
    for (const UnlockData* u : sorted)
    {
        if (u->order <= 0) continue;
        // A negative step counts as 0 so that it cannot pull later unlocks back; CheckFieldDomains
        // reports the value itself. As the level never falls, once one unlock is out of reach
        // every later one is reported too.
        level += std::max(u->needLevel, 0);
        if (level > static_cast<long long>(gd.levels.size()))
            p.Add(fmt::format("unlockDatas (id {})", u->id), "needLevel",
                  fmt::format("unlocks at level {}, beyond the {} levels", level, gd.levels.size()));
    }
}

// Carried fields the game does not read still have a meaning to keep: counts, days and times are never
// negative, and a level's map and nail name name things that exist.
void CheckFieldDomains(Problems& p, const GameData& gd)
{
    // These calls are the source of the repeated-id warnings. CheckContent runs this function
    // first, so they head its report.
    CheckUniqueIds(p, "levels", gd.levels);
    CheckUniqueIds(p, "nailDatas", gd.nailDatas);
    CheckUniqueIds(p, "fingerNailDatas", gd.fingerNailDatas);
    CheckUniqueIds(p, "penTools", gd.penTools);
    CheckUniqueIds(p, "unlockDatas", gd.unlockDatas);

    const std::vector<int>& day = gd.userControl.day;
    for (size_t i = 0; i < gd.levels.size(); i++)
    {
        const LevelData& l = gd.levels[i];
        std::string record = RecordName("levels", i, l);
        if (l.mapId < 1 || l.mapId > ConfigCheck::MAP_COUNT)
            p.Add(record, "mapId", fmt::format("{} is not a map of the game (1..{})", l.mapId, ConfigCheck::MAP_COUNT));
        CheckNotNegative(p, record, "showAd", l.showAd);
        if (l.nailName.empty()) p.Add(record, "nailName", "missing: every level names its nail mesh");
        if (l.day < 1)
            p.Add(record, "day", fmt::format("{}; days count from 1", l.day));
        else
        {
            // The day the game shows for this level comes from userControl.day; the carried one should agree.
            int shown = 0;
            // Finds the first day whose last level is not before this one: with {0, 3, 7}, level 4
            // falls in day 2. A value of 0 means not found yet, which also ends the search at the
            // first hit.
            for (size_t d = 1; d < day.size() && shown == 0; d++)
                if (day[d] >= l.id) shown = static_cast<int>(d);
            // A level past the last day keeps shown at 0 and is not compared. A positive value
            // also proves that day has entries, so reading day[0] is within bounds.
            if (shown > 0 && day[0] < l.id && shown != l.day)
                p.Warn(record, "day",
                       fmt::format("{}, but userControl.day puts level {} in day {}", l.day, l.id, shown));
        }
    }
    const AdsConfig& ads = gd.adsConfig;
    CheckNotNegative(p, "adsConfig", "masterSwitch", ads.masterSwitch);
    // The formatted name is a temporary that lives until the call returns; Add takes its own
    // string copy, so no pointer to it is kept.
    for (size_t i = 0; i < ads.retryAdSeq.size(); i++)
        CheckNotNegative(p, "adsConfig", fmt::format("retryAdSeq[{}]", i).c_str(), ads.retryAdSeq[i]);
    CheckNotNegative(p, "adsConfig", "retryAdPeriod", ads.retryAdPeriod);
    CheckNotNegative(p, "adsConfig", "noNextLevelAdsDays", ads.noNextLevelAdsDays);
    CheckNotNegative(p, "adsConfig", "nextLevelSafeDuration", ads.nextLevelSafeDuration);
    CheckNotNegative(p, "adsConfig", "interstitialAdTime", ads.interstitialAdTime);
    for (size_t i = 0; i < gd.unlockDatas.size(); i++)
    {
        const UnlockData& u = gd.unlockDatas[i];
        std::string record = RecordName("unlockDatas", i, u);
        // Applies to every record, scheduled or not, whereas CheckUnlocks asks for at least 1 only
        // where order is positive.
        CheckNotNegative(p, record, "needLevel", u.needLevel);
        CheckNotNegative(p, record, "ad", u.ad);
        CheckNotNegative(p, record, "level", u.level);
    }
    // A generic lambda, so both item tables go through the same tests; their records need an id
    // and a text.
    auto goods = [&p](const auto& list, const char* array)
    {
        for (size_t i = 0; i < list.size(); i++)
        {
            std::string record = RecordName(array, i, list[i]);
            if (list[i].id < 1) p.Add(record, "id", fmt::format("{}; item ids count from 1", list[i].id));
            if (list[i].text.empty()) p.Add(record, "text", "empty: the unlock panel shows the item by this name");
        }
    };
    goods(gd.fingerNailDatas, "fingerNailDatas");
    goods(gd.penTools, "penTools");
    for (size_t i = 0; i < gd.nailDatas.size(); i++)
        if (gd.nailDatas[i].id < 1)
            p.Add(RecordName("nailDatas", i, gd.nailDatas[i]), "id",
                  fmt::format("{}; design ids count from 1", gd.nailDatas[i].id));
    const UserControl& u = gd.userControl;
    for (size_t i = 0; i < u.money.size(); i++)
        CheckNotNegative(p, "userControl", fmt::format("money[{}]", i).c_str(), u.money[i]);
    for (size_t i = 0; i < u.day.size(); i++)
        CheckNotNegative(p, "userControl", fmt::format("day[{}]", i).c_str(), u.day[i]);
    // Covers entry 0 as well, which CheckEconomyContent does not test for being positive. Later
    // negative entries appear in both places.
    for (size_t i = 0; i < u.dayReward.size(); i++)
        CheckNotNegative(p, "userControl", fmt::format("dayReward[{}]", i).c_str(), u.dayReward[i]);
}

} // namespace

// Runs without CheckInvariants and does not require it to have passed: the helpers test lengths
// before indexing and skip values they cannot read. The result can mix warnings with failures, so
// callers must look at the flag of each entry.
std::vector<ConfigProblem> ConfigCheck::CheckContent(const GameData& gd)
{
    Problems p;
    CheckFieldDomains(p, gd);
    CheckLevelContent(p, gd);
    CheckDesignContent(p, gd);
    CheckEconomyContent(p, gd);
    CheckUnlockContent(p, gd);
    return std::move(p.list);
}

} // namespace salon
