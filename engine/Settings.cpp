#include "engine/Settings.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SettingsWriter.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string_view>
#include <sys/stat.h>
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
    std::string folder;               // the data folder the values were read from
    fs::path path;                    // settings.json in it
    fs::path file;                    // where reads and saves go: `path`, or the file its link named at load
    bool dirty = false;               // changed since the last completed write
    std::string blocked;              // why the saved data could not be read; while set, nothing is saved over it
    std::string lastError;            // the last write failure, logged once until a write succeeds
    std::set<std::string> mismatched; // keys already reported as holding another type than read
    Engine::HookId autosaveHook = 0;
    std::function<void()> onSaved;          // told after every write that reached the file
    std::unique_ptr<SettingsWriter> writer; // saves on a thread of its own; null: saves write before returning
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

constexpr size_t MAX_FILE_BYTES = 1 << 20; // ours hold a few hundred bytes; anything bigger is not ours
constexpr int MAX_DEPTH = 16;              // our values are flat; deeper nesting is dropped unparsed
constexpr size_t PREVIEW_BYTES = 40;       // how much of a dropped value a log line quotes

// Up to PREVIEW_BYTES of raw text for a log line, control bytes escaped, never the whole of a hostile value.
std::string Preview(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size() && i < PREVIEW_BYTES; i++)
    {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f)
            out += fmt::format("\\x{:02x}", c);
        else
            out += static_cast<char>(c);
    }
    if (text.size() > PREVIEW_BYTES) out += "...";
    return out;
}

// Moves a damaged file to the first free settings.json.bad-<n>; returns its name.
std::string KeepAside(const fs::path& file)
{
    std::error_code ec;
    for (int n = 1; n < 10000; n++)
    {
        fs::path aside = file;
        aside += ".bad-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(file, aside, ec);
        if (ec) return "(could not move it: " + ec.message() + ")";
        return aside.filename().string();
    }
    return "(no free backup name)";
}

// What reading the file gave.
struct ReadResult
{
    std::map<std::string, Value> values;
    std::optional<std::string> damage;  // why the file as a whole is not a sound store (then it goes aside)
    std::optional<std::string> blocked; // why it could not be read at all (then it is left alone and not saved over)
};

// Walks one JSON value from `i` without recursion: strings, and brackets counted to their depth. Returns the
// index just past it, or npos when the text ends first or a bracket does not match.
size_t SkipValue(std::string_view text, size_t i, int& depth)
{
    depth = 0;
    int open = 0;
    std::string closers;
    do
    {
        if (i >= text.size()) return std::string_view::npos;
        char c = text[i];
        if (c == '"')
        {
            for (i++; i < text.size() && text[i] != '"'; i++)
                if (text[i] == '\\') i++;
            if (i >= text.size()) return std::string_view::npos;
            i++;
        }
        else if (c == '{' || c == '[')
        {
            closers.push_back(c == '{' ? '}' : ']');
            depth = std::max(depth, ++open);
            i++;
        }
        else if (c == '}' || c == ']')
        {
            if (open == 0 || closers.back() != c) return std::string_view::npos;
            closers.pop_back();
            open--;
            i++;
        }
        else if (open > 0)
            i++;
        else
        {
            // A bare scalar ends at a delimiter.
            while (i < text.size() && std::string_view(",}] \t\r\n").find(text[i]) == std::string_view::npos)
                i++;
            if (i >= text.size()) return std::string_view::npos;
        }
    } while (open > 0);
    return i;
}

size_t SkipSpace(std::string_view text, size_t i)
{
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        i++;
    return i;
}

// One stored value from its JSON text; nullopt, with what it was, when the store cannot hold it.
std::optional<Value> ToValue(std::string_view raw, int depth, std::string& why)
{
    if (depth > MAX_DEPTH)
    {
        why = fmt::format("a value nested more than {} levels deep", MAX_DEPTH);
        return std::nullopt;
    }
    nlohmann::json v = nlohmann::json::parse(raw, nullptr, false);
    if (v.is_discarded())
    {
        why = "unreadable text " + Preview(raw);
        return std::nullopt;
    }
    if (v.is_number_integer())
    {
        bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                                           : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                 v.get<int64_t>() <= std::numeric_limits<int>::max();
        if (fits) return static_cast<int>(v.get<int64_t>());
        why = Preview(raw) + ", a whole number too large to keep";
        return std::nullopt;
    }
    if (v.is_number_float())
    {
        double d = v.get<double>();
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
        why = Preview(raw) + ", a number too large to keep";
        return std::nullopt;
    }
    if (v.is_string()) return v.get<std::string>();
    const char* kind = v.is_boolean() ? "true or false" : v.is_null() ? "null" : v.is_array() ? "a list" : "an object";
    why = fmt::format("{} ({})", kind, Preview(raw));
    return std::nullopt;
}

// Reads the store's text: a JSON object of int, float and string values. Each key whose value parses is kept
// (a damaged file still gives up what it holds before the damage); each value dropped is logged.
ReadResult ParseStore(std::string_view text)
{
    ReadResult result;
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    size_t i = SkipSpace(text, 0);
    if (i >= text.size())
    {
        result.damage = "empty";
        return result;
    }
    if (text[i] != '{')
    {
        result.damage = "not a JSON object";
        return result;
    }
    // A file that stops before its closing brace was cut short (a full disk, a copy that stopped).
    const size_t last = text.find_last_not_of(" \t\r\n");
    auto broken = [&](size_t at)
    {
        return text[last] != '}' ? fmt::format("cut short after {} bytes", text.size())
                                 : fmt::format("broken at byte {}", at);
    };
    i = SkipSpace(text, i + 1);
    if (i < text.size() && text[i] == '}')
        i = SkipSpace(text, i + 1);
    else
        for (;;)
        {
            int depth = 0;
            size_t keyEnd = i < text.size() && text[i] == '"' ? SkipValue(text, i, depth) : std::string_view::npos;
            if (keyEnd == std::string_view::npos)
            {
                result.damage = broken(i);
                return result;
            }
            nlohmann::json key = nlohmann::json::parse(text.substr(i, keyEnd - i), nullptr, false);
            size_t colon = SkipSpace(text, keyEnd);
            if (colon >= text.size() || text[colon] != ':')
            {
                result.damage = broken(colon);
                return result;
            }
            size_t start = SkipSpace(text, colon + 1);
            size_t end = SkipValue(text, start, depth);
            size_t next = end == std::string_view::npos ? end : SkipSpace(text, end);
            if (next == std::string_view::npos || next >= text.size() || (text[next] != ',' && text[next] != '}'))
            {
                // A value cut short may read as a smaller number or a shorter text: not trusted.
                result.damage = broken(start);
                return result;
            }
            std::string_view raw = text.substr(start, end - start);
            std::string why;
            if (!key.is_string())
                Log::Warning("settings", "dropped an entry whose key {} is unreadable",
                             Preview(text.substr(i, keyEnd - i)));
            else if (std::optional<Value> value = ToValue(raw, depth, why))
                result.values[key.get<std::string>()] = std::move(*value);
            else
                Log::Warning("settings", "dropped key {}: {}; it reads as its default", key.get<std::string>(), why);
            i = SkipSpace(text, next + 1);
            if (text[next] == '}') break;
        }
    if (i < text.size()) result.damage = fmt::format("unexpected text after the object at byte {}", i);
    return result;
}

// Reads the file in the current data folder. Only a regular file is opened (a FIFO would block, a device
// never end), and at most MAX_FILE_BYTES of it.
ReadResult ReadFile(const fs::path& file)
{
    ReadResult result;
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
    {
        result.blocked = std::string("cannot open it: ") + std::strerror(errno);
        return result;
    }
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        result.blocked = "it is not a regular file";
        ::close(fd);
        return result;
    }
    std::string text;
    char buffer[8192];
    for (;;)
    {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
        {
            result.blocked = std::string("cannot read it: ") + std::strerror(errno);
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > MAX_FILE_BYTES)
        {
            result.damage = fmt::format("larger than {} bytes", MAX_FILE_BYTES);
            ::close(fd);
            return result;
        }
    }
    ::close(fd);
    return ParseStore(text);
}

// A save cut short leaves its temporary file behind; nothing reads it, so it goes.
void RemoveStaleTemporary(const fs::path& file)
{
    fs::path tmp = file;
    tmp += ".tmp";
    std::error_code ec;
    fs::file_status status = fs::symlink_status(tmp, ec);
    if (!fs::exists(status)) return;
    if (fs::is_regular_file(status) && fs::remove(tmp, ec))
        Log::Info("settings", "removed {}, left by a save that did not finish", tmp.string());
    else
        Log::Warning("settings", "cannot remove {} (left by a save that did not finish){}", tmp.string(),
                     ec ? ": " + ec.message() : std::string(": it is not a regular file"));
}

void Drain();

void LoadFrom(const fs::path& folderFile)
{
    Drain(); // a write still on its way lands before the file is read
    Store& s = S();
    s.values.clear();
    s.loaded = true;
    s.folder = Application::DataPathName();
    s.path = folderFile;
    s.file = folderFile;
    s.dirty = false;
    s.blocked.clear();
    s.lastError.clear();
    s.mismatched.clear();
    RemoveStaleTemporary(folderFile);

    // A link is followed once, here; reads and saves then go to the file it names.
    std::error_code ec;
    fs::file_status status = fs::symlink_status(folderFile, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
    {
        s.blocked = "cannot look at it: " + ec.message();
        Log::Error("settings", "cannot read the saved data in {} ({}); playing without saving over it",
                   folderFile.string(), s.blocked);
        return;
    }
    if (!fs::exists(status)) return; // first launch
    if (fs::is_symlink(status))
    {
        fs::path target = fs::canonical(folderFile, ec);
        if (ec == std::errc::no_such_file_or_directory) return; // a link to nothing yet: a first launch
        if (ec)
        {
            s.blocked = "cannot follow the link: " + ec.message();
            Log::Error("settings", "cannot read the saved data in {} ({}); playing without saving over it",
                       folderFile.string(), s.blocked);
            return;
        }
        s.file = target;
        RemoveStaleTemporary(target);
    }
    ReadResult read = ReadFile(s.file);
    if (read.blocked)
    {
        s.blocked = *read.blocked;
        Log::Error("settings", "cannot read the saved data in {} ({}); playing without saving over it", s.file.string(),
                   s.blocked);
        return;
    }
    s.values = std::move(read.values);
    if (read.damage)
    {
        std::string aside = KeepAside(s.file);
        std::string kept = s.values.empty() ? "started fresh"
                                            : fmt::format("kept the {} values read before the damage", s.values.size());
        Log::Error("settings", "{} is damaged ({}); kept it as {} and {}", s.file.string(), *read.damage, aside, kept);
        // Dirty so that the next save writes a sound file.
        s.dirty = true;
    }
}

// Loads on first use, and again when the data folder has changed since (after saving what the old one owes).
Store& Ready()
{
    Store& s = S();
    // The folder may change (tests, --data-dir); every read compares its name, not the disk.
    if (s.loaded && s.folder == Application::DataPathName()) return s;
    if (s.loaded && s.dirty) Settings::Save();
    LoadFrom(CurrentFile());
    return s;
}

// Writes `text` to `file` atomically: a temporary file, flushed to the disk, renamed over the old one.
std::optional<std::string> WriteAtomically(const fs::path& file, const std::string& text)
{
    fs::path tmp = file;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return "cannot create " + tmp.string() + ": " + std::strerror(errno);
    // A failed step leaves no partial temporary file behind.
    auto fail = [&](const char* what, bool open)
    {
        std::string reason = std::string(what) + " " + tmp.string() + ": " + std::strerror(errno);
        if (open) ::close(fd);
        ::unlink(tmp.c_str());
        return reason;
    };
    size_t done = 0;
    while (done < text.size())
    {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return fail("cannot write", true);
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return fail("cannot flush", true);
    if (::close(fd) != 0) return fail("cannot close", false);
    if (::rename(tmp.c_str(), file.c_str()) != 0)
    {
        std::string reason = "cannot replace " + file.string() + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return reason;
    }
    // The rename itself reaches the disk with the folder's entry.
    int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

// What the background writer finished since the last look: a failure is logged once and the values stay
// owed, so the next save writes them again. False when the last write that finished failed.
bool Collect()
{
    Store& s = S();
    if (!s.writer) return true;
    SettingsWriter::Result done = s.writer->Take();
    if (!done.any) return s.lastError.empty();
    if (done.failed)
    {
        if (s.lastError != *done.failed) Log::Error("settings", "cannot save: {}", *done.failed);
        s.lastError = *done.failed;
        s.dirty = true;
        return false;
    }
    s.lastError.clear();
    if (s.onSaved) s.onSaved();
    return true;
}

// Waits for the background writer, then looks at what it did.
void Drain()
{
    Store& s = S();
    if (!s.writer) return;
    s.writer->Wait();
    Collect();
}

const char* TypeName(const Value& value)
{
    return std::holds_alternative<int>(value)     ? "a whole number"
           : std::holds_alternative<float>(value) ? "a number"
                                                  : "text";
}

std::string ValueText(const Value& value)
{
    return std::visit(
        [](const auto& v)
        {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                return "\"" + Preview(v) + "\"";
            else
                return fmt::format("{}", v);
        },
        value);
}

template <class T> std::optional<T> Get(const std::string& key, const T& defaultValue)
{
    Store& s = Ready();
    auto it = s.values.find(key);
    if (it == s.values.end()) return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    // The read gives the default, as for an absent key; said once per key (the value stays until replaced).
    if (s.mismatched.insert(key).second)
        Log::Warning("settings", "{} holds {} ({}), not {}; reading {} instead", key, ValueText(it->second),
                     TypeName(it->second), TypeName(Value(defaultValue)), ValueText(Value(defaultValue)));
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
    return Get<int>(key, defaultValue).value_or(defaultValue);
}
void Settings::SetInt(const std::string& key, int value)
{
    Set(key, value);
}

float Settings::GetFloat(const std::string& key, float defaultValue)
{
    return Get<float>(key, defaultValue).value_or(defaultValue);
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
    return Get<std::string>(key, defaultValue).value_or(defaultValue);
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

bool Settings::Save()
{
    Store& s = S();
    if (!s.loaded) return true;
    if (!s.dirty) return Collect();
    if (!s.blocked.empty())
    {
        // Saved data we could not read is not ours to replace; the reason was logged at load.
        std::string reason = "the saved data in " + s.file.string() + " could not be read (" + s.blocked + ")";
        if (s.lastError != reason) Log::Error("settings", "not saving: {}", reason);
        s.lastError = reason;
        return false;
    }
    // Strings that are not UTF-8 are written with replacement characters rather than not at all.
    std::string text = ToJson(s.values).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // The folder may have been removed since the values were read.
    std::error_code ec;
    fs::create_directories(s.path.parent_path(), ec);
    if (s.writer)
    {
        const bool lastLanded = Collect();
        s.writer->Queue(s.file, std::move(text));
        s.dirty = false; // owed again if the write fails (Collect)
        return lastLanded;
    }
    if (auto reason = WriteAtomically(s.file, text))
    {
        // Stays dirty so a later frame retries; the same failure is logged once.
        if (s.lastError != *reason) Log::Error("settings", "cannot save: {}", *reason);
        s.lastError = *reason;
        return false;
    }
    s.lastError.clear();
    s.dirty = false;
    if (s.onSaved) s.onSaved();
    return true;
}

bool Settings::Flush()
{
    Drain();
    Store& s = S();
    return !s.loaded || !s.dirty;
}

void Settings::WriteInBackground(bool on)
{
    Store& s = S();
#ifdef __EMSCRIPTEN__
    on = false; // no threads in the page
#endif
    if (on && !s.writer) s.writer = std::make_unique<SettingsWriter>(WriteAtomically);
    if (!on && s.writer)
    {
        Drain();
        s.writer.reset();
    }
}

void Settings::SetSavedHandler(std::function<void()> handler)
{
    S().onSaved = std::move(handler);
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
                                         // With a writer, also to hear how its last write went.
                                         if (S().dirty || S().writer) Settings::Save();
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

std::string Settings::ReadProblem()
{
    return Ready().blocked;
}

} // namespace engine
