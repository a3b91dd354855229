#include "engine/Settings.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>
#include <unistd.h>
#include <variant>

namespace engine
{

namespace
{
namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

struct Store
{
    std::map<std::string, Value> values;
    bool loaded = false;
    fs::path file;         // the file the values were read from; saves go there
    bool dirty = false;    // changed since the last completed write
    std::string lastError; // the last write failure, logged once until a write succeeds
    Engine::HookId autosaveHook = 0;
};

Store& S()
{
    static Store store;
    return store;
}

fs::path CurrentFile()
{
    return fs::path(Application::DataPath()) / "settings.json";
}

nlohmann::json ToJson(const std::map<std::string, Value>& values)
{
    nlohmann::json j = nlohmann::json::object();
    for (const auto& entry : values) // not a structured binding: clang 14 (the fuzz build) cannot capture one
        std::visit([&](const auto& v) { j[entry.first] = v; }, entry.second);
    return j;
}

// Moves an unreadable file to the first free settings.json.bad-<n>; returns its name.
std::string KeepAside(const fs::path& file)
{
    std::error_code ec;
    for (int n = 1; n < 10000; n++)
    {
        fs::path aside = file;
        aside += ".bad-" + std::to_string(n);
        if (fs::exists(aside, ec)) continue;
        fs::rename(file, aside, ec);
        if (ec) return "(could not move it: " + ec.message() + ")";
        return aside.filename().string();
    }
    return "(no free backup name)";
}

// Reads the file into `values`; nullopt on success, else the reason it is unreadable.
std::optional<std::string> ReadFile(const fs::path& file, std::map<std::string, Value>& values)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::string("cannot open: ") + std::strerror(errno);
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::string("cannot read: ") + std::strerror(errno);
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) return std::string("not valid JSON");
    if (!j.is_object()) return std::string("not a JSON object");
    for (const auto& [key, v] : j.items())
    {
        if (v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int>::min() &&
            v.get<int64_t>() <= std::numeric_limits<int>::max())
            values[key] = static_cast<int>(v.get<int64_t>());
        else if (v.is_number_float() && std::isfinite(v.get<double>()))
            values[key] = static_cast<float>(v.get<double>());
        else if (v.is_string())
            values[key] = v.get<std::string>();
        else
            Log::Warning("settings", "dropped key {} with unsupported value {}", key, v.dump());
    }
    return std::nullopt;
}

void LoadFrom(const fs::path& file)
{
    Store& s = S();
    s.values.clear();
    s.loaded = true;
    s.file = file;
    s.dirty = false;
    std::error_code ec;
    if (!fs::exists(file, ec)) return; // first launch
    std::map<std::string, Value> values;
    if (auto reason = ReadFile(file, values))
    {
        std::string aside = KeepAside(file);
        Log::Error("settings", "{} is unreadable ({}); kept it as {} and started fresh", file.string(), *reason, aside);
        // Dirty so that the next save writes a fresh, readable file.
        s.dirty = true;
        return;
    }
    s.values = std::move(values);
}

// Loads on first use, and again when the data folder has changed since (after saving what the old one owes).
Store& Ready()
{
    Store& s = S();
    fs::path file = CurrentFile();
    if (s.loaded && file == s.file) return s;
    if (s.loaded && s.dirty) Settings::Save();
    LoadFrom(file);
    return s;
}

// Writes `text` to `file` atomically: a temporary file, flushed to the disk, renamed over the old one.
std::optional<std::string> WriteAtomically(const fs::path& file, const std::string& text)
{
    fs::path tmp = file;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + tmp.string() + ": " + std::strerror(errno);
    size_t done = 0;
    while (done < text.size())
    {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
        {
            std::string reason = "cannot write " + tmp.string() + ": " + std::strerror(errno);
            ::close(fd);
            return reason;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0)
    {
        std::string reason = "cannot flush " + tmp.string() + ": " + std::strerror(errno);
        ::close(fd);
        return reason;
    }
    ::close(fd);
    if (::rename(tmp.c_str(), file.c_str()) != 0)
        return "cannot replace " + file.string() + ": " + std::strerror(errno);
    // The rename itself reaches the disk with the folder's entry.
    int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

template <class T> std::optional<T> Get(const std::string& key)
{
    Store& s = Ready();
    auto it = s.values.find(key);
    if (it == s.values.end()) return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
}

void Set(const std::string& key, Value value)
{
    Store& s = Ready();
    auto it = s.values.find(key);
    if (it != s.values.end() && it->second == value) return;
    s.values[key] = std::move(value);
    s.dirty = true;
}
} // namespace

int Settings::GetInt(const std::string& key, int defaultValue)
{
    return Get<int>(key).value_or(defaultValue);
}
void Settings::SetInt(const std::string& key, int value)
{
    Set(key, value);
}

float Settings::GetFloat(const std::string& key, float defaultValue)
{
    return Get<float>(key).value_or(defaultValue);
}

void Settings::SetFloat(const std::string& key, float value)
{
    // JSON has no NaN or infinity; such a value could not be read back.
    if (!std::isfinite(value))
    {
        Log::Warning("settings", "ignored non-finite value for {}", key);
        return;
    }
    Set(key, value);
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue)
{
    return Get<std::string>(key).value_or(defaultValue);
}

void Settings::SetString(const std::string& key, const std::string& value)
{
    Set(key, value);
}

bool Settings::HasKey(const std::string& key)
{
    return Ready().values.count(key) > 0;
}

void Settings::DeleteKey(const std::string& key)
{
    if (Ready().values.erase(key) > 0) S().dirty = true;
}

void Settings::DeleteAll()
{
    Store& s = Ready();
    if (!s.values.empty()) s.dirty = true;
    s.values.clear();
}

void Settings::Save()
{
    Store& s = S();
    if (!s.loaded || !s.dirty) return;
    // Strings that are not UTF-8 are written with replacement characters rather than not at all.
    std::string text = ToJson(s.values).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (auto reason = WriteAtomically(s.file, text))
    {
        // Stays dirty so a later frame retries; the same failure is logged once.
        if (s.lastError != *reason) Log::Error("settings", "cannot save: {}", *reason);
        s.lastError = *reason;
        return;
    }
    s.lastError.clear();
    s.dirty = false;
}

void Settings::Load()
{
    LoadFrom(CurrentFile());
}

std::string Settings::DumpJson()
{
    return ToJson(Ready().values).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Settings::InstallAutosave()
{
    Store& s = S();
    if (s.autosaveHook != 0) return;
    s.autosaveHook = Engine::AddHook(FrameStage::EndOfFrame,
                                     []
                                     {
                                         if (S().dirty) Settings::Save();
                                     });
}

void Settings::UninstallAutosave()
{
    Engine::RemoveHook(S().autosaveHook);
    S().autosaveHook = 0;
}

bool Settings::IsDirty()
{
    return S().dirty;
}

} // namespace engine
