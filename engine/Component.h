#pragma once

#include "engine/Object.h"
#include "engine/Sequence.h"

#include <functional>
#include <memory>
#include <string>

namespace engine
{

class GameObject;
class Transform;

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
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Copies this component for Instantiate; set by AddComponent<T> so every component type can be copied.
    std::function<std::unique_ptr<Component>(const Component&)> cloner;

private:
    friend class GameObject;
    friend class Scene;
    friend void RunDeferredAwakes();
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;     // OnEnable ran and OnDisable has not
    uint64_t creationOrder = 0;     // Update and Start order across the scene
};

} // namespace engine

// The template members above are defined in engine/GameObject.h, which game code includes.
