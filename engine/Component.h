#pragma once

#include "engine/Object.h"
#include "engine/Sequence.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine
{

class GameObject;
class Transform;

// What the engine learns about one component type (by its dynamic type) while the game runs.
struct ComponentKind
{
    size_t id = 0; // 0, 1, 2... in the order types are first seen
    // The frame hooks the type may have of its own: each turns false when the base hook (which does nothing)
    // runs on one of its components.
    bool start = true;
    bool update = true;
    bool lateUpdate = true;
};

// A behaviour attached to a game object. The engine calls the hooks in this order:
// Awake (when the object is first active), OnEnable (each activation), Start (once, before the first
// Update), Update / LateUpdate every frame while active and enabled, OnDisable, OnDestroy.
class Component : public Object
{
public:
    Component() = default;
    Component(const Component& other);   // copied by Instantiate: field values, not engine state
    ~Component() override = default;

    GameObject* gameObject = nullptr;   // owner; set by GameObject::AddComponent
    Transform* transform = nullptr;     // the owner's transform

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    // Timed sequences run by this component: they stop when its object is deactivated or destroyed.
    SequenceId StartCoroutine(Sequence sequence);
    void StopCoroutine(SequenceId id);
    void StopAllCoroutines();
    // Calls `action` after `delay` scaled seconds, unless this component is destroyed first.
    void Invoke(std::function<void()> action, float delay);
    template <class T> void Invoke(void (T::*method)(), float delay)
    {
        T* self = static_cast<T*>(this);
        Invoke([self, method] { (self->*method)(); }, delay);
    }
    void CancelInvoke();

    virtual void Awake() {}
    virtual void OnEnable() {}
    // The base Start, Update and LateUpdate do nothing and note so for the whole type: the scene stops
    // calling them on every component of that type (an override must not call them).
    virtual void Start();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Copies this component for Instantiate; set by AddComponent<T> so every component type can be copied.
    std::function<std::unique_ptr<Component>(const Component&)> cloner;

    // The record of its type once it is attached (null before): a key for what is learnt once per type.
    const ComponentKind* componentKind() const { return kind; }

private:
    friend class GameObject;
    friend class Scene;
    friend void RunDeferredAwakes();
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;     // OnEnable ran and OnDisable has not
    ComponentKind* kind = nullptr;  // of this component's type; set when it is attached

    // A component whose type has none of the three frame hooks of its own need not be started or stepped.
    bool HasFrameHooks() const { return kind->start || kind->update || kind->lateUpdate; }
    template <class T> friend T* CastComponent(Component* c);
    uint64_t creationOrder = 0;     // Update and Start order across the scene
};

} // namespace engine

// The template members above are defined in engine/GameObject.h, which game code includes.

namespace engine
{
// The kind record of a component's dynamic type (one per type for the whole run).
ComponentKind* KindOf(const Component& component);

// dynamic_cast<T*> of a component, answered from what is known of its type after the first ask: lookups
// over every component of a scene ask for each one, and a failed dynamic_cast walks the type tree.
template <class T> T* CastComponent(Component* c)
{
    if (!c || !c->kind)
        return dynamic_cast<T*>(c);
    enum class Answer : unsigned char
    {
        Unknown,
        Yes,
        No
    };
    static std::vector<Answer> answers; // by kind id
    const size_t id = c->kind->id;
    if (id >= answers.size())
        answers.resize(id + 1, Answer::Unknown);
    if (answers[id] == Answer::Unknown)
    {
        T* t = dynamic_cast<T*>(c);
        answers[id] = t ? Answer::Yes : Answer::No;
        return t;
    }
    if (answers[id] == Answer::No)
        return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(c); // its type is known to derive from T
    else
        return dynamic_cast<T*>(c); // an interface beside Component
}

template <class T> const T* CastComponent(const Component* c)
{
    return CastComponent<T>(const_cast<Component*>(c));
}
} // namespace engine
