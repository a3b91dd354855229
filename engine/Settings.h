#pragma once

#include <functional>
#include <string>

namespace engine
{

// The device's key-value store: int, float and string values under string keys, in one JSON file
// (`settings.json` in the data folder). Writes take effect in memory at once; they reach disk
// atomically (temporary file, flush, rename) on Save and at the end of every frame that changed
// something. The file is read as hostile input: a missing file is a first launch; a damaged one is
// kept aside as a backup (`settings.json.bad-<n>`) and the values read before the damage are kept;
// each value dropped is logged. A file that cannot be read at all (permission, I/O error, not a
// regular file) is left alone: the store starts empty and saves nothing over it.
class Settings
{
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes to disk now if anything changed since the last write. False when the values are not on disk
    // (the failure is logged once); a later Save or frame tries again.
    static bool Save();
    // On: Save hands the values to a thread of its own that writes them the same way, and returns at once; a
    // write that fails is logged by a later Save (which then returns false) and written again. Off (the
    // default, and always in the browser): Save writes before it returns. Turning it off waits for the writes.
    static void WriteInBackground(bool on);
    // Waits for the writes handed to the background thread; false when the values are not on disk (the last
    // write failed, or a change was never saved).
    static bool Flush();
    // Called after every write that reached the file (the browser copies the data folder to its lasting
    // store then); empty: none.
    static void SetSavedHandler(std::function<void()> handler);
    // (Re)reads the file in the current data folder, dropping unsaved changes (start-up, tests).
    static void Load();
    // Every key with its value as JSON text (the QA driver's `prefs`).
    static std::string DumpJson();
    // Registers the end-of-frame autosave with the engine loop (idempotent).
    static void InstallAutosave();
    static void UninstallAutosave();
    static bool IsDirty();
    // Why the saved data could not be read at load (nothing is saved over it then); empty when it could.
    static std::string ReadProblem();
};

} // namespace engine
