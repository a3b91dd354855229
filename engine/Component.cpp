/*
 * Switches components on and off, schedules delayed calls and learns which frame hooks a component
 * type lacks. Invoke adds to one list shared by all components; Engine::Frame has RunDueInvokes
 * take out the due entries and run them. The enabledCalled flag, which GameObject's activation
 * code also keeps, pairs each OnEnable with one OnDisable.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine
{

namespace
{
struct PendingInvoke
{
    // A handle, not a plain pointer, so that the entry can still be checked after its component is
    // gone: target is then null.
    std::shared_ptr<ObjectHandle> owner;
    std::function<void()> action;
    double due;
};

std::vector<PendingInvoke>& Invokes()
{
    static std::vector<PendingInvoke> list;
    return list;
}
} // namespace

// Runs the scheduled calls that are due; part of the sequence step of the frame.
void RunDueInvokes()
{
    auto& list = Invokes();
    // Due calls are moved out before any runs, because an action may call Invoke or CancelInvoke
    // and change the list. A call added by an action waits for the next pass, even with no delay.
    std::vector<PendingInvoke> due;
    for (size_t i = 0; i < list.size();)
    {
        if (!list[i].owner->target)
            list.erase(list.begin() + static_cast<long>(i));
        else if (Time::timeAsDouble() + 1e-5 >= list[i].due)
        {
            // The slack of 1e-5 lets a call due at 2.0 run at 1.999995 instead of a frame later.
            due.push_back(std::move(list[i]));
            list.erase(list.begin() + static_cast<long>(i));
        }
        else
            i++;
    }
    // The owner is tested again, as an earlier action in this pass may have ended it.
    for (auto& p : due)
        if (p.owner->target)
            p.action();
}

void ClearInvokes() { Invokes().clear(); }

// awoken, started, enabledCalled, kind and the owner pointers keep their defaults, so the copy is
// attached and awoken in its own right.
Component::Component(const Component& other) : Object(other), cloner(other.cloner), isEnabled(other.isEnabled) {}

void Component::SetEnabled(bool value)
{
    if (isEnabled == value)
        return;
    isEnabled = value;
    // Here only the flag changes; activation reads it later and calls OnEnable if it is set.
    if (!gameObject || !gameObject->activeInHierarchy() || !awoken)
        return;
    if (value && !enabledCalled)
    {
        // Set before the hook, so that a SetEnabled call inside it sees the current state.
        enabledCalled = true;
        OnEnable();
    }
    else if (!value && enabledCalled)
    {
        enabledCalled = false;
        OnDisable();
    }
}

void Component::Start()
{
    if (kind) kind->start = false;
}

void Component::Update()
{
    if (kind) kind->update = false;
}

void Component::LateUpdate()
{
    if (kind) kind->lateUpdate = false;
}

ComponentKind* KindOf(const Component& component)
{
    // Nodes of the map stay put: components point at them.
    static std::unordered_map<std::type_index, ComponentKind> kinds;
    auto [at, added] = kinds.try_emplace(std::type_index(typeid(component)));
    // The size already counts the new record, so the first type gets id 0. CastComponent indexes
    // its answers by this id.
    if (added) at->second.id = kinds.size() - 1;
    return &at->second;
}

bool Component::isActiveAndEnabled() const
{
    return isEnabled && gameObject && gameObject->activeInHierarchy() && !IsDestroying();
}

const std::string& Component::tag() const { return gameObject->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject->tag == t; }

SequenceId Component::StartCoroutine(Sequence sequence)
{
    if (!gameObject || !gameObject->activeInHierarchy())
        return 0;   // an inactive object runs no sequences
    return Sequences::Start(std::move(sequence), GetHandle());
}

void Component::StopCoroutine(SequenceId id) { Sequences::Stop(id); }
void Component::StopAllCoroutines() { Sequences::StopOwnedBy(GetHandle().get()); }

void Component::Invoke(std::function<void()> action, float delay)
{
    Invokes().push_back({GetHandle(), std::move(action), Time::timeAsDouble() + static_cast<double>(delay)});
}

void Component::CancelInvoke()
{
    auto& list = Invokes();
    std::erase_if(list, [this](const PendingInvoke& p) { return p.owner.get() == GetHandle().get(); });
}

} // namespace engine
