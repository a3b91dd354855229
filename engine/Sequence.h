#pragma once

#include "engine/Coroutine.h"
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace engine
{

struct ObjectHandle;
struct SequenceTask;
using SequenceId = uint64_t;     // 0 = none

// A timed sequence: a C++20 coroutine run by the engine between frames.
// Write sequences as member functions taking parameters by value (never capturing lambdas).
// A started sequence runs at once up to its first wait; `co_await` of another Sequence starts it
// and resumes when it ends.
class Sequence
{
public:
    struct promise_type
    {
        SequenceTask* task = nullptr;       // the running task this frame belongs to
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle(h) {}
    Sequence(Sequence&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    Handle Release() { return std::exchange(handle, {}); }
    bool Valid() const { return static_cast<bool>(handle); }

    // Awaiting a sequence inside another runs it as a nested step.
    bool await_ready() const noexcept { return !handle; }
    bool await_suspend(Handle parent);
    void await_resume() noexcept {}

private:
    Handle handle;
};

enum class WaitKind
{
    None,
    Time,       // scaled seconds
    Realtime,   // unscaled seconds
    NextFrame,
    EndOfFrame
};

struct WaitAwaiter
{
    WaitKind kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first frame in which `seconds` of scaled time have passed.
inline WaitAwaiter Wait(float seconds) { return {WaitKind::Time, seconds}; }
inline WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::Realtime, seconds}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0}; }

// The engine's scheduler of running sequences.
class Sequences
{
public:
    // Starts a sequence owned by the component behind `owner`; runs it up to its first wait.
    static SequenceId Start(Sequence sequence, std::shared_ptr<ObjectHandle> owner);
    static void Stop(SequenceId id);
    static void StopOwnedBy(const ObjectHandle* owner);
    static bool IsRunning(SequenceId id);
    // Frame steps: resume the sequences whose waits are due; resume those waiting for the end of frame.
    static void ResumeDue();
    static void ResumeEndOfFrame();
    static void StopAll();
    static size_t Count();
};

} // namespace engine
