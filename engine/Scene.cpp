/*
 * Owns the game objects of a scene, drives their components' start, update and late-update hooks,
 * and frees them in batches. Register puts components into flat lists of raw pointers, and the
 * frame steps walk copies of those lists. MarkDestroy only flags and queues; FlushDestroyed runs
 * the disable and destroy hooks of a batch, unlinks it, then frees it. Since the lists own
 * nothing, a pointer must leave them before its object goes. Objects or components made, moved or
 * destroyed bump one static version shared by all scenes, which makes cached lookups stale.
 */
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
// Shared by all scenes, so two components that meet in one scene through MoveTo still have
// different numbers.
uint64_t nextCreationOrder = 1;
}

Scene::Scene(std::string sceneName) : name(std::move(sceneName)) { NoteHierarchyChange(); }

Scene::~Scene()
{
    Clear();
    NoteHierarchyChange();
}

GameObject* Scene::CreateObject(const std::string& objectName, Transform* parent, std::unique_ptr<Transform> transform)
{
    auto owned = std::make_unique<GameObject>();
    GameObject* go = owned.get();
    go->name = objectName;
    // The scene, and further down the transform pointer, are set before Attach, so code run by
    // Attach can use both.
    go->scene = this;
    objects.push_back(std::move(owned));
    NoteHierarchyChange();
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
    if (component->HasFrameHooks())
        unstarted.push_back(component);
    if (component->kind->update)
        updaters.push_back(component);
    if (component->kind->lateUpdate)
        lateUpdaters.push_back(component);
    NoteHierarchyChange();
}

// Must run before the components are freed: a pointer left in one of the four lists would be
// followed by the next frame step.
void Scene::EraseComponents(const std::function<bool(Component*)>& gone)
{
    std::erase_if(components, gone);
    std::erase_if(unstarted, gone);
    std::erase_if(updaters, gone);
    std::erase_if(lateUpdaters, gone);
}

std::vector<GameObject*> Scene::RootObjects() const
{
    std::vector<GameObject*> out;
    // Objects marked for destruction are left out at once, while Objects() still returns them
    // until the flush.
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
// A copy of the list: a hook may add components while we walk it. One it destroys stays alive (marked) until
// FlushDestroyed at the end of the frame, so the copy's pointers hold for the walk.
std::vector<Component*> Snapshot(const std::vector<Component*>& list)
{
    return list;
}

// Appends `root` and its descendants, each once: a subtree met again (a batch names an object and its
// ancestors) is skipped whole.
void CollectSubtree(GameObject* root, std::vector<GameObject*>& out, std::unordered_set<const Object*>& seen)
{
    if (!seen.insert(root).second)
        return;
    out.push_back(root);
    for (Transform* child : root->transform->Children())
        CollectSubtree(child->gameObject, out, seen);
}
} // namespace

void Scene::RunPendingStarts()
{
    // Starts may add components that start in the same step. Components that stay unstarted (inactive or
    // disabled) are looked at again next frame.
    auto startable = [](const Component* c) { return !c->started && c->awoken && c->isActiveAndEnabled(); };
    // Each turn starts at least one component, so the loop ends once Starts stop adding more. If
    // A's Start adds B, the first snapshot holds only A and the next turn picks up B.
    while (std::any_of(unstarted.begin(), unstarted.end(), startable))
    {
        for (Component* c : Snapshot(unstarted))
        {
            // Checked again because a Start earlier in this walk may have disabled c.
            if (!startable(c))
                continue;
            c->started = true;
            c->Start();
        }
        std::erase_if(unstarted, [](const Component* c) { return c->started || !c->HasFrameHooks(); });
    }
}

void Scene::UpdateAll()
{
    for (Component* c : Snapshot(updaters))
    {
        // A component enabled after this frame's starts is passed over until RunPendingStarts has
        // called its Start.
        if (c->started && c->isActiveAndEnabled())
            c->Update();
    }
    // The kind's flag is read again after the walk, so components whose kind has lost it cost
    // nothing in later frames.
    std::erase_if(updaters, [](const Component* c) { return !c->kind->update; });
}

void Scene::LateUpdateAll()
{
    for (Component* c : Snapshot(lateUpdaters))
    {
        if (c->started && c->isActiveAndEnabled())
            c->LateUpdate();
    }
    std::erase_if(lateUpdaters, [](const Component* c) { return !c->kind->lateUpdate; });
}

void Scene::MarkDestroy(Object* object)
{
    if (object->destroying)
        return;
    object->destroying = true;
    pendingDestroy.push_back(object);
    NoteHierarchyChange();
}

// Each flag is cleared before its hook, so a component queued on its own and met again through its
// object gets each hook once.
void Scene::Teardown(Component* c)
{
    if (c->enabledCalled)
    {
        c->enabledCalled = false;
        c->OnDisable();
    }
    // Comes after OnDisable, so a sequence which that hook starts for this component ends here
    // too.
    Sequences::StopOwnedBy(c->GetHandle().get());
    if (c->awoken)
    {
        c->awoken = false;   // OnDestroy runs once
        c->OnDestroy();
    }
}

void Scene::Teardown(GameObject* go)
{
    // Walked by index with the size read each turn: a hook may add a component to this object,
    // which could invalidate an iterator.
    for (size_t i = 0; i < go->components.size(); i++)
        Teardown(go->components[i].get());
}

void Scene::FlushDestroyed()
{
    // Destroy hooks may destroy more; repeat until nothing is pending.
    while (!pendingDestroy.empty())
    {
        NoteHierarchyChange();
        std::vector<Object*> batch;
        // Emptying the queue first leaves it free for Destroy calls made by the hooks below; those
        // form the next turn's batch.
        batch.swap(pendingDestroy);
        std::vector<GameObject*> goneObjects;
        std::vector<Component*> goneComponents;
        // Each object once: a whole scene's batch names every object, and each lies in its ancestors' subtrees.
        std::unordered_set<const Object*> gone;
        for (Object* o : batch)
        {
            // If parent P and then its child C are queued, P brings in both and C adds nothing.
            // Whatever is not a GameObject is taken as a Component.
            if (auto* go = dynamic_cast<GameObject*>(o))
                CollectSubtree(go, goneObjects, gone);
            else
                goneComponents.push_back(static_cast<Component*>(o));
        }
        // Descendants may not have been queued themselves. Marking them before the first hook runs
        // keeps a hook from queueing them again.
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
            // At this point the set holds only GameObjects, so this asks whether the owner goes
            // too.
            if (gone.count(c->gameObject))
                continue;   // goes with its object
            GameObject* owner = c->gameObject;
            EraseComponents([c](Component* x) { return x == c; });
            std::erase_if(owner->components, [c](auto& p) { return p.get() == c; });
        }
        // Component addresses join the set while their objects still exist, so one pass over the
        // lists below removes them all.
        for (GameObject* go : goneObjects)
            for (auto& c : go->components)
                gone.insert(c.get());
        // Only a parent that survives has to forget the child; one in the batch is freed along
        // with it.
        for (GameObject* go : goneObjects)
            if (Transform* p = go->transform->parent(); p && !gone.count(p->gameObject))
                p->RemoveChild(go->transform);
        EraseComponents([&gone](Component* c) { return gone.count(c) > 0; });
        std::erase_if(objects, [&gone](auto& o) { return gone.count(o.get()) > 0; });
    }
}

void Scene::Clear()
{
    // Objects already marked are waiting in the queue, so the flush takes them as well.
    for (auto& o : objects)
        if (!o->destroying)
            MarkDestroy(o.get());
    FlushDestroyed();
    objects.clear();
    components.clear();
    unstarted.clear();
    updaters.clear();
    lateUpdaters.clear();
    NoteHierarchyChange();
}

void Scene::MoveTo(GameObject* root, Scene& other)
{
    std::vector<GameObject*> subtree;
    std::unordered_set<const Object*> seen;
    CollectSubtree(root, subtree, seen);
    for (GameObject* go : subtree)
    {
        // Only the unique_ptr changes hands, so the object's address and the raw pointers to it
        // stay good. An object this scene does not own is passed over.
        auto it = std::find_if(objects.begin(), objects.end(), [go](auto& p) { return p.get() == go; });
        if (it == objects.end())
            continue;
        other.objects.push_back(std::move(*it));
        objects.erase(it);
        go->scene = &other;
        for (auto& c : go->components)
        {
            auto move = [c = c.get()](std::vector<Component*>& from, std::vector<Component*>& to)
            {
                auto at = std::find(from.begin(), from.end(), c);
                // A component missing from a list stays missing in the other scene, so one that
                // has started does not return to the unstarted.
                if (at == from.end())
                    return;
                from.erase(at);
                to.push_back(c);
            };
            move(components, other.components);
            move(unstarted, other.unstarted);
            move(updaters, other.updaters);
            move(lateUpdaters, other.lateUpdaters);
        }
    }
    NoteHierarchyChange();
}

} // namespace engine
