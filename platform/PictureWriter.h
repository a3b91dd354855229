#pragma once

#include "platform/FrameRows.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform
{

// Encodes and writes PNG pictures on worker threads, so that taking a picture does not stall play. The
// files are the same bytes WritePng makes. Results are logged on the caller's thread, in the order the
// pictures were queued, when it collects them.
class PictureWriter
{
public:
    explicit PictureWriter(int workers);
    ~PictureWriter(); // finishes the pictures still queued
    PictureWriter(const PictureWriter&) = delete;
    PictureWriter& operator=(const PictureWriter&) = delete;

    // Queues RGBA8 pixels (top row first) for `path`; waits while `MAX_QUEUED` pictures are unfinished. Logs
    // the pictures finished so far (their failures are reported by the next Collect or Finish).
    void Write(std::string path, int width, int height, std::vector<uint8_t> rgba);
    // The same for pixels the caller goes on reading (kept alive by the writer until written).
    void WriteShared(std::string path, int width, int height, std::shared_ptr<const std::vector<uint8_t>> rgba);
    // A frame as read back (see FrameLayout), made a picture's rows on the worker rather than by the caller.
    void WriteFrame(std::string path, int width, int height, std::shared_ptr<const std::vector<uint8_t>> rows,
                    FrameLayout layout);
    // Logs the pictures finished so far; false when one of them (or one logged by Write) could not be written.
    bool Collect();
    // Waits for every queued picture, then collects; false when one could not be written.
    bool Finish();

    static constexpr size_t MAX_QUEUED = 8; // pictures in memory at once (about 2 MB each at 540 x 960)

private:
    struct Job
    {
        std::string path;
        int width = 0, height = 0;
        std::shared_ptr<const std::vector<uint8_t>> rgba; // null once written
        std::optional<FrameLayout> frame;                 // set: `rgba` is a frame's rows in this layout
        bool done = false;
        std::string error; // empty: written
    };
    void Queue(Job job);
    void Work();
    void CollectLocked(); // with the mutex held

    std::mutex mutex;
    std::condition_variable changed; // a job was queued or finished, or the writer stops
    std::deque<Job> jobs;            // queue order; finished ones wait at the front to be collected
    size_t next = 0;                 // index in jobs of the first job no worker has taken
    bool stopping = false;
    bool failed = false; // a picture collected since the last Collect or Finish could not be written
    std::vector<std::thread> threads;
};

} // namespace platform
