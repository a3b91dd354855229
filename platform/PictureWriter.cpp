/*
 * Runs a queue of pictures through a pool of worker threads. Queue appends jobs, and workers take
 * them in order through the index next, encode and save them with the mutex released, then mark
 * them done. CollectLocked, on the calling thread, pops finished jobs from the front and logs
 * them. One condition variable serves both workers waiting for jobs and callers waiting for
 * results, hence notify_all.
 */
#include "platform/PictureWriter.h"

#include "engine/Log.h"
#include "platform/PngWriter.h"

#include <algorithm>
#include <utility>

namespace platform
{

PictureWriter::PictureWriter(int workers)
{
    for (int i = 0; i < std::max(1, workers); i++)
        threads.emplace_back([this] { Work(); });
}

PictureWriter::~PictureWriter()
{
    Finish();
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Set under the mutex, so that a worker cannot check its wait condition, miss this change
        // and then sleep through the notification.
        stopping = true;
    }
    changed.notify_all();
    for (std::thread& t : threads)
        t.join();
}

void PictureWriter::Write(std::string path, int width, int height, std::vector<uint8_t> rgba)
{
    WriteShared(std::move(path), width, height, std::make_shared<const std::vector<uint8_t>>(std::move(rgba)));
}

void PictureWriter::WriteShared(std::string path, int width, int height,
                                std::shared_ptr<const std::vector<uint8_t>> rgba)
{
    Queue(Job{std::move(path), width, height, std::move(rgba), std::nullopt, false, {}});
}

void PictureWriter::WriteFrame(std::string path, int width, int height,
                               std::shared_ptr<const std::vector<uint8_t>> rows, FrameLayout layout)
{
    Queue(Job{std::move(path), width, height, std::move(rows), layout, false, {}});
}

void PictureWriter::Queue(Job job)
{
    // Work dereferences the pixels, so null becomes an empty buffer, which SavePng refuses with an
    // error.
    if (!job.rgba) job.rgba = std::make_shared<const std::vector<uint8_t>>();
    std::unique_lock<std::mutex> lock(mutex);
    CollectLocked();
    while (jobs.size() >= MAX_QUEUED)
    {
        // Only the front job matters: jobs leave the deque in queue order, so one finished behind
        // it frees no place yet.
        changed.wait(lock, [this] { return jobs.front().done; });
        CollectLocked();
    }
    jobs.push_back(std::move(job));
    lock.unlock();
    changed.notify_all();
}

bool PictureWriter::Collect()
{
    std::lock_guard<std::mutex> lock(mutex);
    CollectLocked();
    // Reading the flag also clears it, so a failure is reported by one Collect or Finish and not
    // again by the next.
    return !std::exchange(failed, false);
}

bool PictureWriter::Finish()
{
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return std::all_of(jobs.begin(), jobs.end(), [](const Job& j) { return j.done; }); });
    CollectLocked();
    return !std::exchange(failed, false);
}

void PictureWriter::CollectLocked()
{
    while (!jobs.empty() && jobs.front().done)
    {
        const Job& job = jobs.front();
        if (job.error.empty())
            engine::Log::Info("screenshot", "wrote {} ({}x{})", job.path, job.width, job.height);
        else
        {
            engine::Log::Error("screenshot", "{}", job.error);
            failed = true;
        }
        jobs.pop_front();
        // Popping the front shifts the remaining indices down by one. With three jobs, two taken
        // and the first done, next goes from 2 to 1 and still names the first untaken job.
        next--;
    }
}

void PictureWriter::Work()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;)
    {
        changed.wait(lock, [this] { return stopping || next < jobs.size(); });
        if (next >= jobs.size()) return; // stopping with nothing left
        Job& job = jobs[next++];
        lock.unlock();
        // Only this worker touches the job until it is done; the deque keeps its place while others are queued.
        std::optional<std::string> error;
        if (job.frame)
        {
            thread_local std::vector<uint8_t> rgba; // kept for the worker's next picture, as the encoder's
            // Rows of another size than the frame's are no picture (not the worker's last one left in `rgba`).
            const bool sized = job.width > 0 && job.height > 0 &&
                               job.rgba->size() == static_cast<size_t>(job.width) * static_cast<size_t>(job.height) * 4;
            // A wrongly sized frame leaves this empty, so SavePng returns an error and the job
            // counts as failed.
            rgba.resize(sized ? job.rgba->size() : 0);
            if (sized) ToPictureRows(job.rgba->data(), job.width, job.height, *job.frame, rgba.data());
            error = SavePng(job.path, job.width, job.height, rgba);
        }
        else
            error = SavePng(job.path, job.width, job.height, *job.rgba);
        // Callers read done and error under the mutex, so they are set under it too. The pixels
        // are released here, without waiting for the job to be collected.
        lock.lock();
        job.error = error.value_or(std::string());
        job.done = true;
        job.rgba.reset();
        changed.notify_all();
    }
}

} // namespace platform
