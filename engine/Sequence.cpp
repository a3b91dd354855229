/*
 * Schedules coroutines that pause for a time, a frame or the end of a frame. Each started sequence
 * is a task with a stack of coroutine frames; awaiting another sequence pushes its frame, and
 * finishing pops it. A wait only records its kind and due time in the task, and the two resume
 * passes later pick the tasks whose wait is over. Stopping sets a flag and destroys the frames, at
 * once or when the running code next suspends. Ended tasks stay in the list until a sweep outside
 * any pass.
 */
#include "engine/Sequence.h"

#include "engine/Object.h"
#include "engine/Time.h"

#include <algorithm>
#include <vector>

namespace engine
{

// One started sequence and the nested sequences it is awaiting (innermost last).
struct SequenceTask
{
    SequenceId id = 0;
    std::shared_ptr<ObjectHandle> owner;
    std::vector<Sequence::Handle> stack;
    WaitKind wait = WaitKind::None;
    double due = 0;
    uint64_t frameQueued = 0;       // a NextFrame wait resumes in a later frame than this
    bool running = false;
    bool stopped = false;
};

namespace
{
std::vector<std::unique_ptr<SequenceTask>>& Tasks()
{
    // Tasks are held by pointer so that their addresses survive growth of the vector; promises and
    // running passes refer to them directly.
    static std::vector<std::unique_ptr<SequenceTask>> tasks;
    return tasks;
}
SequenceId nextId = 1;
int passDepth = 0;   // no sweeping while a pass walks the task list
// Float time sums of 1/60 drift; a wait counts as passed within this margin.
constexpr double TIME_EPSILON = 1e-5;

void DestroyFrames(SequenceTask& task)
{
    // Innermost first, because a nested frame may still refer to values living in the frame that
    // awaits it.
    while (!task.stack.empty())
    {
        task.stack.back().destroy();
        task.stack.pop_back();
    }
}

// Resumes the innermost frame and unwinds finished ones until one waits or the task ends.
void Run(SequenceTask& task)
{
    task.running = true;
    while (!task.stack.empty() && !task.stopped)
    {
        task.wait = WaitKind::None;
        // If A awaits B and B's wait is over, B is resumed first; when it ends it is popped and
        // the next turn resumes A. A finished frame stays suspended at its end, so done() and
        // destroy() are valid on it.
        Sequence::Handle top = task.stack.back();
        top.resume();
        if (task.stopped)
            break;
        if (!top.done())
            break;   // it waits (or awaits a child that waits)
        top.destroy();
        task.stack.pop_back();
    }
    task.running = false;
    if (task.stopped)
        DestroyFrames(task);
}

bool Due(const SequenceTask& t)
{
    switch (t.wait)
    {
    case WaitKind::Time:
        // With due at 1.0, a clock of 0.999995 passes and 0.9999 does not.
        return Time::timeAsDouble() + TIME_EPSILON >= t.due;
    case WaitKind::Realtime:
        return Time::unscaledTimeAsDouble() + TIME_EPSILON >= t.due;
    case WaitKind::NextFrame:
        // Queued in frame 10, it fails 10 > 10 for the rest of that frame and resumes in frame 11.
        return static_cast<uint64_t>(Time::frameCount) > t.frameQueued;
    default:
        return false;
    }
}

void Sweep()
{
    // Erasing during a pass would shift the indexes that ResumeWhere is walking.
    if (passDepth > 0)
        return;
    auto& tasks = Tasks();
    tasks.erase(std::remove_if(tasks.begin(), tasks.end(),
                               [](auto& t) { return !t->running && (t->stopped || t->stack.empty()); }),
                tasks.end());
}

void ResumeWhere(bool (*pick)(const SequenceTask&))
{
    auto& tasks = Tasks();
    // Sequences started during this pass wait for the next one.
    size_t count = tasks.size();
    passDepth++;
    for (size_t i = 0; i < count; i++)
    {
        SequenceTask& t = *tasks[i];
        if (t.stopped || t.stack.empty() || t.running)
            continue;
        // The owner is gone, so the frames are destroyed without being resumed. A task started
        // with no owner is exempt.
        if (t.owner && !t.owner->target)
        {
            t.stopped = true;
            DestroyFrames(t);
            continue;
        }
        if (pick(t))
            Run(t);
    }
    passDepth--;
    Sweep();
}
} // namespace

Sequence& Sequence::operator=(Sequence&& other) noexcept
{
    if (this != &other)
    {
        if (handle)
            handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Sequence::~Sequence()
{
    // Reached with a handle only if the sequence was neither started nor awaited; Release leaves
    // it empty otherwise.
    if (handle)
        handle.destroy();
}

bool Sequence::await_suspend(Handle parent)
{
    SequenceTask* task = parent.promise().task;
    // The task's stack takes over the frame, so the awaited Sequence object no longer destroys it.
    Handle child = Release();
    child.promise().task = task;
    task->stack.push_back(child);
    task->wait = WaitKind::None;
    // The child runs right here up to its first wait, which has by then stored its kind in the
    // task. Returning true keeps the parent suspended.
    child.resume();
    if (task->stopped)
        return true;   // the task is being torn down; the scheduler destroys the frames
    if (!child.done())
        return true;
    task->stack.pop_back();
    child.destroy();
    return false;      // finished at once: the parent goes on
}

void WaitAwaiter::await_suspend(Sequence::Handle h) const
{
    SequenceTask* task = h.promise().task;
    task->wait = kind;
    task->frameQueued = static_cast<uint64_t>(Time::frameCount);
    // The due time is absolute: Wait(0.5) at time 2.0 is due at 2.5. Even a zero wait suspends
    // until a later ResumeDue pass.
    if (kind == WaitKind::Time)
        task->due = Time::timeAsDouble() + seconds;
    else if (kind == WaitKind::Realtime)
        task->due = Time::unscaledTimeAsDouble() + seconds;
}

SequenceId Sequences::Start(Sequence sequence, std::shared_ptr<ObjectHandle> owner)
{
    if (!sequence.Valid())
        return 0;
    auto task = std::make_unique<SequenceTask>();
    task->id = nextId++;
    task->owner = std::move(owner);
    Sequence::Handle h = sequence.Release();
    // Set before the first resume, because every wait finds its task through the promise.
    h.promise().task = task.get();
    task->stack.push_back(h);
    SequenceTask* raw = task.get();
    Tasks().push_back(std::move(task));
    Run(*raw);
    // The id is returned even if the sequence has already run to its end; IsRunning then gives
    // false.
    SequenceId id = raw->id;
    return id;
}

void Sequences::Stop(SequenceId id)
{
    for (auto& t : Tasks())
        if (t->id == id && !t->stopped)
        {
            t->stopped = true;
            // A coroutine cannot be destroyed while it executes. When a sequence stops itself, Run
            // destroys the frames once it suspends.
            if (!t->running)
                DestroyFrames(*t);
        }
}

void Sequences::StopOwnedBy(const ObjectHandle* owner)
{
    // A null owner matches the tasks that were started without one.
    for (auto& t : Tasks())
        if (t->owner.get() == owner && !t->stopped)
        {
            t->stopped = true;
            if (!t->running)
                DestroyFrames(*t);
        }
}

bool Sequences::IsRunning(SequenceId id)
{
    for (auto& t : Tasks())
        if (t->id == id)
            return !t->stopped && !t->stack.empty();
    return false;
}

void Sequences::ResumeDue() { ResumeWhere(Due); }

void Sequences::ResumeEndOfFrame()
{
    ResumeWhere([](const SequenceTask& t) { return t.wait == WaitKind::EndOfFrame; });
}

void Sequences::StopAll()
{
    for (auto& t : Tasks())
    {
        t->stopped = true;
        if (!t->running)
            DestroyFrames(*t);
    }
    // A task that is running right now survives this sweep and is removed by a later one.
    Sweep();
}

size_t Sequences::Count()
{
    size_t n = 0;
    for (auto& t : Tasks())
        if (!t->stopped && !t->stack.empty())
            n++;
    return n;
}

} // namespace engine
