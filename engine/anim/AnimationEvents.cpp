/*
 * Keeps one shared list of handlers, keyed by function name and component type, and delivers
 * animation events through it. Send picks the handlers with the event's name and offers them each
 * live component of the target; a handler reports false when the component is not of its type.
 */
#include "engine/anim/AnimationEvents.h"

#include "engine/GameObject.h"

#include <vector>

namespace engine
{

namespace
{
struct Receiver
{
    std::string functionName;
    std::type_index type;
    std::function<bool(Component&, const AnimationEvent&)> handler;
};

std::vector<Receiver>& Receivers()
{
    // Built on first use, so registrations made during static initialisation find a constructed
    // list.
    static std::vector<Receiver> list;
    return list;
}
} // namespace

void AnimationEvents::Add(const std::string& functionName, std::type_index type, Handler handler)
{
    for (Receiver& r : Receivers())
        if (r.functionName == functionName && r.type == type)
        {
            r.handler = std::move(handler);
            return;
        }
    Receivers().push_back({functionName, type, std::move(handler)});
}

bool AnimationEvents::IsRegistered(const std::string& functionName)
{
    for (const Receiver& r : Receivers())
        if (r.functionName == functionName) return true;
    return false;
}

int AnimationEvents::Send(GameObject& target, const AnimationEvent& event)
{
    // Snapshots: a receiver may add components or register receivers.
    std::vector<Ref<Component>> components;
    for (const auto& c : target.Components())
        components.emplace_back(c.get());
    std::vector<Receiver> receivers;
    for (const Receiver& r : Receivers())
        if (r.functionName == event.functionName) receivers.push_back(r);
    int called = 0;
    for (const Ref<Component>& c : components)
    {
        // Tested when the component's turn comes, since an earlier handler may have started
        // destroying it.
        if (!c || c->IsDestroying()) continue;
        for (const Receiver& r : receivers)
            if (r.handler(*c, event)) called++;
    }
    return called;
}

} // namespace engine
