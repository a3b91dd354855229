#pragma once

#include <functional>
#include <vector>

namespace engine
{

// A list of listeners that a UI element calls (a button's click, a scroll view's value change).
// Listeners run in the order they were added; one that adds or removes listeners takes effect from the
// next Invoke. A listener that captures a component must not outlive it: bind through a Ref or remove it.
template <class... Args> class UIEvent
{
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener)
    {
        if (listener) listeners.push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners.clear(); }
    int listenerCount() const { return static_cast<int>(listeners.size()); }
    void Invoke(Args... args) const
    {
        auto snapshot = listeners; // a listener may change the list
        for (auto& l : snapshot)
            l(args...);
    }

private:
    std::vector<Listener> listeners;
};

} // namespace engine
