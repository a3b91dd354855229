#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Component;
class Transform;
class Scene;

// A scene object: name, tag, layer, active flag, a transform and components.
class GameObject : public Object
{
public:
    ~GameObject() override;

    // Creates an object in the active scene (under `parent` when given), active, with a transform.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    // Copies the whole hierarchy of `original` under `parent`, with every component and field value;
    // references that point inside the copied hierarchy are pointed at the copy.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    template <class T> static T* Instantiate(const T* originalComponent, Transform* parent = nullptr);
    // Destroys the object (and its children) at the end of the frame.
    static void Destroy(Object* object);
    static void Destroy(Object* object, float delay);
    // Keeps the object (a root) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    // Finds an active object by name in the loaded scenes; null when there is none.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    // Like Find, but also inactive objects (scene builders wiring panels that start hidden).
    static GameObject* FindIncludingInactive(const std::string& name);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    // Finds the first component of type T on an active object (creation order).
    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    std::string tag = "Untagged";
    int layer = 0;                      // 0..31; ray casts take a mask of layers

    Transform* transform = nullptr;     // always the first component
    Scene* scene = nullptr;

    bool activeSelf() const { return active; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool CompareTag(const std::string& t) const { return tag == t; }

    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend void RunDeferredAwakes();
public:
    GameObject() = default;   // made by Scene::CreateObject; use GameObject::Create
    Component* AddCloned(std::unique_ptr<Component> component);   // Instantiate's copies
private:
    Component* Attach(std::unique_ptr<Component> component);
    // Runs activation hooks after this object's hierarchy state changed.
    void PropagateActive(bool wasActiveInHierarchy);
    template <class T> static const std::vector<T*>& FoundObjectsOfType(bool includeInactive);
    // The loaded scenes' objects in creation order, kept until the hierarchy changes (Scene::HierarchyVersion).
    // Callers must not change the hierarchy while they walk it.
    static const std::vector<GameObject*>& AllObjects(bool includeInactive);

    bool active = true;
    mutable bool activeCached = false;  // activeInHierarchy as of activeVersion
    mutable uint64_t activeVersion = 0; // 0: not worked out yet
    std::vector<std::unique_ptr<Component>> components;
};

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args)
{
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->cloner = [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
    };
    return static_cast<T*>(Attach(std::move(component)));
}

template <class T> T* GameObject::GetComponent() const
{
    for (auto& c : components)
        if (!c->IsDestroying())
            if (auto* t = CastComponent<T>(c.get()))
                return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> out;
    for (auto& c : components)
        if (!c->IsDestroying())
            if (auto* t = CastComponent<T>(c.get()))
                out.push_back(t);
    return out;
}


template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy())
        return out;
    for (T* t : GetComponents<T>())
        out.push_back(t);
    for (int i = 0; i < transform->childCount(); i++)
        for (T* t : transform->GetChild(i)->gameObject->GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy())
        return nullptr;
    if (T* t = GetComponent<T>())
        return t;
    for (int i = 0; i < transform->childCount(); i++)
        if (T* t = transform->GetChild(i)->gameObject->GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T> T* GameObject::GetComponentInParent() const
{
    for (Transform* t = transform; t; t = t->parent())
        if (T* c = t->gameObject->GetComponent<T>())
            return c;
    return nullptr;
}

// The components of type T of the loaded scenes' objects in creation order, kept until the hierarchy changes.
template <class T> const std::vector<T*>& GameObject::FoundObjectsOfType(bool includeInactive)
{
    static Scene::HierarchyCache<T*> caches[2];
    Scene::HierarchyCache<T*>& cache = caches[includeInactive ? 1 : 0];
    if (cache.Fresh()) return cache.items;
    std::vector<T*>& found = cache.Refill();
    for (GameObject* go : AllObjects(includeInactive))
        for (auto& c : go->components)
            if (!c->IsDestroying())
                if (auto* t = CastComponent<T>(c.get())) found.push_back(t);
    return found;
}

template <class T> T* GameObject::FindObjectOfType(bool includeInactive)
{
    // The first object's first T: the front of the list in creation order.
    const std::vector<T*>& found = FoundObjectsOfType<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
}

template <class T> std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive)
{
    return FoundObjectsOfType<T>(includeInactive);
}

template <class T> T* Component::GetComponent() const { return gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject->GetComponentInParent<T>(); }

template <class T> T* GameObject::Instantiate(const T* originalComponent, Transform* parent)
{
    const GameObject* source = originalComponent->gameObject;
    GameObject* copy = Instantiate(source, parent);
    // The copy's component at the same index is the counterpart.
    const auto& from = source->Components();
    for (size_t i = 0; i < from.size(); i++)
        if (from[i].get() == originalComponent)
            return static_cast<T*>(copy->Components()[i].get());
    return nullptr;
}

} // namespace engine
