/*
 * Keeps the player's item amounts and the active configuration, and moves both in from storage.
 * Load, LoadFromText and Check read a document into a temporary GameData and test its invariants;
 * only the two loads go on to Accept, which installs it, builds its tables and then reads the
 * saved items. Every failure goes through Fail, which records the reasons and leaves the current
 * tables and items alone. Save writes the items back, but is blocked while a failed first load
 * means that they were never read.
 */
#include "game/core/DataCenter.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "game/config/ConfigCheck.h"
#include "game/core/DataManager.h"
#include "game/core/G.h"
#include "game/core/TransformDictionary.h"

#include <algorithm>
#include <limits>

namespace salon
{

namespace
{
// Callers add or subtract in 64 bits and narrow here, so 2147483647 plus 1 stays 2147483647
// instead of wrapping.
int Saturate(long long value)
{
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

int DataCenter::GetItemAmount(const std::string& itemKey) const
{
    auto found = items.find(itemKey);
    return found == items.end() ? 0 : found->second;
}

bool DataCenter::HasEnoughItems(const std::string& itemKey, int targetAmount) const
{
    return GetItemAmount(itemKey) >= targetAmount;
}

// Spending the whole amount leaves the key in the map with 0 instead of removing it; GetItemAmount
// reports 0 either way.
bool DataCenter::UseItem(const std::string& itemKey, int amount)
{
    int have = GetItemAmount(itemKey);
    if (have < amount) return false;
    items[itemKey] = Saturate(static_cast<long long>(have) - amount);
    return true;
}

void DataCenter::AddItem(const std::string& itemKey, int amount)
{
    items[itemKey] = Saturate(static_cast<long long>(GetItemAmount(itemKey)) + amount);
}

int DataCenter::GetMoney() const
{
    return GetItemAmount(G::MONEY);
}
bool DataCenter::HasEnoughMoney(int amount) const
{
    return HasEnoughItems(G::MONEY, amount);
}
void DataCenter::AddMoney(int amount)
{
    AddItem(G::MONEY, amount);
}
bool DataCenter::UseMoney(int amount)
{
    return UseItem(G::MONEY, amount);
}

void DataCenter::Save()
{
    if (storeUnread)
    {
        engine::Log::Error("store", "saved data not written: the game data did not load, so it was never read");
        return;
    }
    engine::Settings::SetString(G::DATA_CENTER, TransformDictionary(items).ToJsonText());
    engine::Settings::Save();
}

// The document is held in a local until it has passed the checks, so a failed reload leaves the
// previous configuration in use.
bool DataCenter::Load()
{
    std::optional<GameData> read = ReadChecked();
    if (!read) return false;
    Accept(std::move(*read));
    return true;
}

bool DataCenter::LoadFromText(const std::string& text, const std::string& source)
{
    std::optional<GameData> read =
        Checked(DataManager::GetInstance().ReadObjectFromText<GameData>(text, source), source);
    if (!read) return false;
    Accept(std::move(*read));
    return true;
}

// The document read here is discarded. On success the error fields are cleared by hand, because
// Accept, which normally does so, is not called.
bool DataCenter::Check()
{
    if (!ReadChecked()) return false;
    loadError.clear();
    loadProblems.clear();
    return true;
}

std::optional<GameData> DataCenter::ReadChecked()
{
    DataManager& reader = DataManager::GetInstance();
    if (documentFile.empty()) return Checked(reader.ReadObject<GameData>("game_data"), "game_data");
    std::string why;
    std::optional<std::string> text = engine::Resources::ReadFile(documentFile, why);
    // DataManager has not been involved yet at this point, so the reason comes from the file read
    // and not from lastError.
    if (!text)
    {
        Fail(documentFile, {{documentFile, "", why, false}});
        return std::nullopt;
    }
    return Checked(reader.ReadObjectFromText<GameData>(*text, documentFile), documentFile);
}

std::optional<GameData> DataCenter::Checked(std::optional<GameData> read, const std::string& source)
{
    if (!read)
    {
        // The reader's message names the source first; the problem's record is the source.
        std::string reason = DataManager::GetInstance().lastError;
        // Cuts the leading source name, so "game_data: missing" becomes "missing"; the name is
        // already carried by the problem's record.
        if (reason.starts_with(source + ": ")) reason.erase(0, source.size() + 2);
        Fail(source, {{source, "", reason, false}});
        return std::nullopt;
    }
    // Only the invariants decide whether a document loads; the content rules of CheckContent are
    // not applied here.
    std::vector<ConfigProblem> problems = ConfigCheck::CheckInvariants(*read);
    if (!problems.empty())
    {
        Fail(source, std::move(problems));
        return std::nullopt;
    }
    return read;
}

void DataCenter::Accept(GameData read)
{
    // The move comes before Init so that the tables are built in the member that stays. Init also
    // fires the unlock hook, which therefore runs before LoadItems and still sees the items from
    // before this load.
    gd = std::move(read);
    gd.Init();
    loadError.clear();
    loadProblems.clear();
    loaded = true;
    storeUnread = false;
    LoadItems();
}

// Needs at least one problem, since the first one becomes the headline. With three problems the
// text shows the first and adds "and 2 more".
void DataCenter::Fail(const std::string& source, std::vector<ConfigProblem> problems)
{
    const ConfigProblem& first = problems.front();
    loadError = first.record == source ? first.Text() : source + ": " + first.Text();
    if (problems.size() > 1)
        loadError += " (and " + std::to_string(problems.size() - 1) + " more; see `salon validate`)";
    // Moved only after loadError is complete, because `first` refers to an element of this vector.
    loadProblems = std::move(problems);
    // After one successful load a later failure does not block saving, since the items in memory
    // already replace an empty starting set.
    if (!loaded) storeUnread = true;
    engine::Log::Error("config", "{}", loadError);
}

// Empty or unparsable text keeps the items already in memory. Parsed text replaces the whole map,
// so keys absent from it disappear rather than being merged.
void DataCenter::LoadItems()
{
    std::string text = engine::Settings::GetString(G::DATA_CENTER, "");
    if (text.empty()) return;
    std::string why;
    int skipped = 0;
    std::optional<std::map<std::string, int>> parsed = ParseItems(text, why, skipped);
    if (!parsed)
    {
        engine::Log::Warning("store", "saved items not read ({}); keeping the current items", why);
        return;
    }
    if (skipped > 0)
        engine::Log::Warning("store", "saved items: skipped {} entries (unpaired, or not a name and an int)", skipped);
    // Amounts are counts of things the player has: below 0 is not a debt, it is damage.
    for (auto& [key, amount] : *parsed)
        if (amount < 0)
        {
            engine::Log::Warning("store", "saved {} is {}, below 0; using 0", key, amount);
            amount = 0;
        }
    items = std::move(*parsed);
}

std::optional<std::map<std::string, int>> DataCenter::ParseItems(const std::string& text, std::string& why,
                                                                 int& skipped)
{
    // Reset at the start so that the early returns also leave a defined count.
    skipped = 0;
    if (text.size() > MAX_ITEMS_TEXT)
    {
        why = "text of " + std::to_string(text.size()) + " bytes is too long";
        return std::nullopt;
    }
    std::string error;
    std::optional<engine::Json> json = engine::ParseJson(text, &error);
    if (!json)
    {
        why = "not valid JSON: " + error;
        return std::nullopt;
    }
    if (!json->is_object())
    {
        why = "not a JSON object";
        return std::nullopt;
    }
    auto keys = json->find("keys");
    auto values = json->find("values");
    if (keys == json->end() || !keys->is_array() || values == json->end() || !values->is_array())
    {
        why = "\"keys\" and \"values\" must both be arrays";
        return std::nullopt;
    }
    std::map<std::string, int> out;
    size_t n = std::min(keys->size(), values->size());
    // Entries without a partner count as skipped: 3 keys and 2 values give n = 2 and skipped = 1.
    skipped = static_cast<int>(std::max(keys->size(), values->size()) - n);
    for (size_t i = 0; i < n; i++)
    {
        const engine::Json& key = (*keys)[i];
        const engine::Json& value = (*values)[i];
        bool fits = false;
        // Signed and unsigned numbers are checked separately, because a huge unsigned value read
        // as long long could wrap into the int range. So 3000000000 is refused, and a fraction
        // such as 2.5 matches neither branch and does not fit.
        if (value.is_number_integer() && !value.is_number_unsigned())
        {
            auto v = value.get<long long>();
            fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        }
        else if (value.is_number_unsigned())
            fits = value.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max());
        if (!key.is_string() || !fits)
        {
            skipped++;
            continue;
        }
        // The range check above makes this narrowing lossless.
        out[key.get<std::string>()] = static_cast<int>(value.get<long long>()); // a later duplicate wins
    }
    return out;
}

} // namespace salon
