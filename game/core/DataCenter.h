#pragma once

#include "game/config/ConfigCheck.h"
#include "game/config/GameData.h"

#include <map>
#include <optional>
#include <string>

namespace salon
{

// The player store: the configuration document and the player's items (money under "Money").
// Item amounts saturate at the int limits instead of wrapping.
class DataCenter
{
public:
    GameData gd;                             // the configuration document, replaced at every Load
    std::map<std::string, int> items;        // amounts of named items; empty on a first launch
    std::string documentFile;                // the document Load reads: a file (salon --data), or empty for "game_data"
    std::string loadError;                   // why the last Load failed: the file and the problem; empty after success
    std::vector<ConfigProblem> loadProblems; // every reason of the last failed Load; empty after success

    int GetItemAmount(const std::string& itemKey) const; // 0 when absent
    bool HasEnoughItems(const std::string& itemKey, int targetAmount = 1) const;
    // Subtracts amount when the stored amount is at least amount; otherwise changes nothing.
    bool UseItem(const std::string& itemKey, int amount = 1);
    // Adds amount (which may be negative); the result is not checked against 0.
    void AddItem(const std::string& itemKey, int amount = 1);

    int GetMoney() const;
    bool HasEnoughMoney(int amount) const;
    void AddMoney(int amount);
    bool UseMoney(int amount);

    // Writes the items under "data_center" and flushes the settings store. Writes nothing while the saved
    // items are unread (no Load has succeeded yet, and one failed): an empty set would replace them.
    void Save();
    // Reads the document (documentFile, or the resource "game_data"), checks what the game relies on,
    // builds its tables, then reads the saved items. False (with loadError and loadProblems set, and
    // logged) when the document is missing, not JSON or broken; the game cannot start a level then, and
    // the tables and items stay as they were.
    bool Load();
    // Load from a document text instead of the resource; `source` names it in errors.
    bool LoadFromText(const std::string& text, const std::string& source);
    // Reads and checks the document as Load does, without taking it: the tables, the items and the unlock
    // schedule stay as they are. False (with loadError and loadProblems set) when Load would fail.
    bool Check();

    // The saved items text is untrusted: longer texts than this are refused unread.
    static constexpr size_t MAX_ITEMS_TEXT = 64 * 1024;
    // Parses a saved items text. Entries pair up to the shorter list, a later duplicate key wins,
    // non-string keys and non-integer or out-of-range values are skipped (counted in `skipped`).
    // nullopt (with `why`) when the text is not the saved form at all.
    static std::optional<std::map<std::string, int>> ParseItems(const std::string& text, std::string& why,
                                                                int& skipped);

    // True once a Load has failed before any succeeded: the saved items were never read.
    bool IsStoreUnread() const { return storeUnread; }

private:
    // The document read and checked; nullopt after Fail.
    std::optional<GameData> ReadChecked();
    std::optional<GameData> Checked(std::optional<GameData> read, const std::string& source);
    void Accept(GameData read);
    void Fail(const std::string& source, std::vector<ConfigProblem> problems);
    void LoadItems();

    bool loaded = false;      // a Load has succeeded
    bool storeUnread = false; // a Load failed while `loaded` was false
};

} // namespace salon
