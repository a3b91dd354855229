/*
 * Passes texts to one worker thread through a single slot guarded by the mutex; the worker writes
 * with the lock released and leaves the outcome for Take.
 */
#include "engine/SettingsWriter.h"

#include <utility>

namespace engine
{

SettingsWriter::SettingsWriter(Write write) : write(std::move(write)), thread([this] { Run(); }) {}

SettingsWriter::~SettingsWriter()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

void SettingsWriter::Queue(std::filesystem::path file, std::string text)
{
    {
        std::lock_guard lock(mutex);
        // If A is being written and B is queued, queuing C drops B, so A and then C reach the
        // disk.
        queued.emplace(std::move(file), std::move(text));
    }
    wake.notify_one();
}

void SettingsWriter::Wait()
{
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return !queued && !busy; });
}

SettingsWriter::Result SettingsWriter::Take()
{
    std::lock_guard lock(mutex);
    return std::exchange(result, Result{});
}

void SettingsWriter::Run()
{
    std::unique_lock lock(mutex);
    for (;;)
    {
        wake.wait(lock, [this] { return queued || stopping; });
        if (!queued) return; // stopping, with everything written
        auto [file, text] = std::move(*queued);
        queued.reset();
        busy = true;
        // Released so that Queue and Take need not wait for the disk; busy keeps Wait blocked
        // although the slot is already empty.
        lock.unlock();
        std::optional<std::string> failed = write(file, text);
        lock.lock();
        busy = false;
        result.any = true;
        result.failed = std::move(failed);
        if (!queued) idle.notify_all();
    }
}

} // namespace engine
