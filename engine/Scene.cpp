#include "engine/Scene.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

#include <algorithm>
#include <unordered_set>

namespace engine
{

namespace
{
uint64_t nextCreationOrder = 1;
}

Scene::Scene(std::string sceneName) : name(std::move(sceneName)) {}

Scene::~Scene() { Clear(); }

GameObject* Scene::CreateObject(const std::string& objectName, Transform* parent, std::unique_ptr<Transform> transform)
{
    auto owned = std::make_unique<GameObject>();
    GameObject* go = owned.get();
    go->name = objectName;
    go->scene = this;
    objects.push_back(std::move(owned));
    if (!transform)
    {
        transform = std::make_unique<Transform>();
        transform->cloner = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<Transform>(static_cast<const Transform&>(c));
        };
    }
    Transform* t = transform.get();
    go->transform = t;
    go->Attach(std::move(transform));
    if (parent)
        t->SetParent(parent, false);
    return go;
}

void Scene::Register(Component* component)
{
    component->creationOrder = nextCreationOrder++;
    components.push_back(component);
    anyUnstarted = true;
}

std::vector<GameObject*> Scene::RootObjects() const
{
    std::vector<GameObject*> out;
    for (auto& o : objects)
        if (!o->transform->parent() && !o->IsDestroying())
            out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::Objects() const
{
    std::vector<GameObject*> out;
    out.reserve(objects.size());
    for (auto& o : objects)
        out.push_back(o.get());
    return out;
}

namespace
{
// Snapshot of handles: a hook may create or destroy components while we walk.
std::vector<std::shared_ptr<ObjectHandle>> Snapshot(const std::vector<Component*>& list)
{
    std::vector<std::shared_ptr<ObjectHandle>> out;
    out.reserve(list.size());
    for (Component* c : list)
        out.push_back(c->GetHandle());
    return out;
}
} // namespace

void Scene::RunPendingStarts()
{
    // Starts may add components that start in the same step.
    while (anyUnstarted)
    {
        anyUnstarted = false;
        for (auto& h : Snapshot(components))
        {
            auto* c = static_cast<Component*>(h->target);
            if (!c || c->started || !c->awoken || !c->isActiveAndEnabled())
                continue;
            c->started = true;
            c->Start();
        }
        // Components that stay unstarted (inactive or disabled) are looked at again next frame.
        for (Component* c : components)
            if (!c->started && c->isActiveAndEnabled() && c->awoken)
                anyUnstarted = true;
        if (anyUnstarted)
            continue;
        break;
    }
    anyUnstarted = std::any_of(components.begin(), components.end(), [](Component* c) { return !c->started; });
}

void Scene::UpdateAll()
{
    for (auto& h : Snapshot(components))
    {
        auto* c = static_cast<Component*>(h->target);
        if (c && c->started && c->isActiveAndEnabled())
            c->Update();
    }
}

void Scene::LateUpdateAll()
{
    for (auto& h : Snapshot(components))
    {
        auto* c = static_cast<Component*>(h->target);
        if (c && c->started && c->isActiveAndEnabled())
            c->LateUpdate();
    }
}

void Scene::MarkDestroy(Object* object)
{
    if (object->destroying)
        return;
    object->destroying = true;
    pendingDestroy.push_back(object);
}

void Scene::CollectSubtree(GameObject* root, std::vector<GameObject*>& out) const
{
    out.push_back(root);
    for (Transform* child : root->transform->Children())
        CollectSubtree(child->gameObject, out);
}

void Scene::Teardown(Component* c)
{
    if (c->enabledCalled)
    {
        c->enabledCalled = false;
        c->OnDisable();
    }
    Sequences::StopOwnedBy(c->GetHandle().get());
    if (c->awoken)
    {
        c->awoken = false;   // OnDestroy runs once
        c->OnDestroy();
    }
}

void Scene::Teardown(GameObject* go)
{
    for (size_t i = 0; i < go->components.size(); i++)
        Teardown(go->components[i].get());
}

void Scene::FlushDestroyed()
{
    // Destroy hooks may destroy more; repeat until nothing is pending.
    while (!pendingDestroy.empty())
    {
        std::vector<Object*> batch;
        batch.swap(pendingDestroy);
        std::vector<GameObject*> goneObjects;
        std::vector<Component*> goneComponents;
        for (Object* o : batch)
        {
            if (auto* go = dynamic_cast<GameObject*>(o))
                CollectSubtree(go, goneObjects);
            else
                goneComponents.push_back(static_cast<Component*>(o));
        }
        for (GameObject* go : goneObjects)
        {
            go->destroying = true;
            for (auto& c : go->components)
                c->destroying = true;   // a later Destroy of them is a no-op
        }
        for (Component* c : goneComponents)
            Teardown(c);
        for (GameObject* go : goneObjects)
            Teardown(go);
        // Unlink, then free.
        for (Component* c : goneComponents)
        {
            if (std::find(goneObjects.begin(), goneObjects.end(), c->gameObject) != goneObjects.end())
                continue;   // goes with its object
            GameObject* owner = c->gameObject;
            std::erase(components, c);
            std::erase_if(owner->components, [c](auto& p) { return p.get() == c; });
        }
        std::unordered_set<const Object*> gone;
        for (GameObject* go : goneObjects)
        {
            gone.insert(go);
            for (auto& c : go->components)
                gone.insert(c.get());
        }
        for (GameObject* go : goneObjects)
            if (Transform* p = go->transform->parent(); p && !gone.count(p->gameObject))
                p->RemoveChild(go->transform);
        std::erase_if(components, [&gone](Component* c) { return gone.count(c) > 0; });
        std::erase_if(objects, [&gone](auto& o) { return gone.count(o.get()) > 0; });
    }
}

void Scene::Clear()
{
    for (auto& o : objects)
        if (!o->destroying)
            MarkDestroy(o.get());
    FlushDestroyed();
    objects.clear();
    components.clear();
}

void Scene::MoveTo(GameObject* root, Scene& other)
{
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree)
    {
        auto it = std::find_if(objects.begin(), objects.end(), [go](auto& p) { return p.get() == go; });
        if (it == objects.end())
            continue;
        other.objects.push_back(std::move(*it));
        objects.erase(it);
        go->scene = &other;
        for (auto& c : go->components)
        {
            std::erase(components, c.get());
            other.components.push_back(c.get());
        }
    }
    other.anyUnstarted = true;
}

} // namespace engine
