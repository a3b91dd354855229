#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine
{

// Writes the settings file on a thread of its own, so that a save does not wait for the disk. The newest text
// replaces one not yet begun. Results are picked up by the caller's thread (Take), which logs them: nothing is
// logged from the writer's thread.
class SettingsWriter
{
public:
    // Writes `text` to `file`; the reason when it could not.
    using Write = std::function<std::optional<std::string>(const std::filesystem::path& file, const std::string& text)>;

    explicit SettingsWriter(Write write);
    // Writes what is queued, then stops.
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    void Queue(std::filesystem::path file, std::string text);
    // Until nothing is queued or being written.
    void Wait();

    struct Result
    {
        bool any = false;                  // a write finished since the last Take
        std::optional<std::string> failed; // the last one that finished could not write: why
    };
    Result Take();

private:
    void Run();

    Write write;
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::optional<std::pair<std::filesystem::path, std::string>> queued;
    bool busy = false, stopping = false;
    Result result;
    std::thread thread; // last: starts once the rest is ready
};

} // namespace engine
