/*
 * Creates, copies, activates, finds and destroys game objects, and decides when components get
 * Awake, OnEnable and OnDisable. Components enter through Attach, which runs their hooks at once
 * or, between BeginDeferredAwakes and RunDeferredAwakes, queues them. SetActive reaches the same
 * hooks through PropagateActive. The flags awoken and enabledCalled are shared by these three
 * paths and keep a hook from running twice. Lookups and activeInHierarchy use caches that hold
 * until the scene's hierarchy version changes.
 */
#include "engine/GameObject.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

#include <map>

namespace engine
{

// While scenes are built or hierarchies copied, Awake waits until every object and field exists.
namespace
{
int deferDepth = 0;
// Handles, because a component may be gone before its turn comes.
std::vector<std::shared_ptr<ObjectHandle>> deferred;   // components waiting for their Awake
} // namespace

// Calls nest, and each needs a matching RunDeferredAwakes; without it the depth stays above zero
// and queued components are not awoken.
void BeginDeferredAwakes() { deferDepth++; }

void RunDeferredAwakes()
{
    // Only the outermost call runs the queue: an Instantiate inside another deferred block takes
    // the depth from 2 to 1 and returns here.
    if (--deferDepth > 0)
        return;
    // Awake and OnEnable in creation order, for components whose object is active by now.
    while (!deferred.empty())
    {
        std::vector<std::shared_ptr<ObjectHandle>> list;
        // Hooks may queue more components, so the pass walks a list of its own and the outer loop
        // repeats until nothing is left.
        list.swap(deferred);
        for (auto& h : list)
        {
            auto* c = static_cast<Component*>(h->target);
            // A component skipped for being inactive is not lost: awoken stays false, and
            // PropagateActive wakes it when its object is activated.
            if (!c || c->IsDestroying() || !c->gameObject->activeInHierarchy())
                continue;
            if (!c->awoken)
            {
                // Set before the call, so that an Awake which switches its own object off and on
                // is not entered again.
                c->awoken = true;
                c->Awake();
            }
            // Checked afresh, since Awake may have disabled, deactivated or destroyed the
            // component. The flag also covers a component queued twice, by Attach and by
            // PropagateActive.
            if (c->isEnabled && !c->enabledCalled && !c->IsDestroying() && c->gameObject->activeInHierarchy())
            {
                c->enabledCalled = true;
                c->OnEnable();
            }
        }
    }
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent)
{
    // A parent's scene wins over the active one, so a child lands in the same scene as its parent.
    Scene* scene = parent && parent->gameObject ? parent->gameObject->scene : SceneManager::GetActiveScene();
    return scene->CreateObject(name, parent, nullptr);
}

// An object is active in the hierarchy when it and all its ancestors are. The answer is kept for
// one hierarchy version, so code that changes an active flag or a parent must call
// Scene::NoteHierarchyChange, or old answers live on.
bool GameObject::activeInHierarchy() const
{
    const uint64_t version = Scene::HierarchyVersion();
    if (activeVersion == version)
        return activeCached;
    bool shown = true;
    for (const Transform* t = transform; t && shown; t = t->parent())
        shown = t->gameObject->active;
    activeCached = shown;
    activeVersion = version;
    return shown;
}

void GameObject::SetActive(bool value)
{
    if (active == value)
        return;
    // The order matters: the old state is read before the flag changes, and the version moves on
    // before PropagateActive asks again. Otherwise both answers would match and no hook would run.
    bool was = activeInHierarchy();
    active = value;
    Scene::NoteHierarchyChange();
    PropagateActive(was);
}

// Runs the hooks for a change of active-in-hierarchy below (and including) this object.
void GameObject::PropagateActive(bool wasActiveInHierarchy)
{
    bool now = activeInHierarchy();
    // Under an inactive parent, switching this object's own flag changes nothing in the hierarchy,
    // so no hooks run.
    if (now == wasActiveInHierarchy)
        return;
    // The objects are gathered before any hook runs, so hooks that move or add children do not
    // disturb the walk.
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{transform};
    while (!stack.empty())
    {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* go = t->gameObject;
        // This object is exempt from the flag test because it may just have been switched off and
        // still needs its OnDisable calls.
        if ((go != this && !go->active) || go->IsDestroying())
            continue;   // an inactive child keeps its own state
        subtree.push_back(go);
        // Pushed in reverse so that the first child is popped first: A with children B and C is
        // visited as A, B, C.
        for (auto it = t->Children().rbegin(); it != t->Children().rend(); ++it)
            stack.push_back(*it);
    }
    for (GameObject* go : subtree)
    {
        // Snapshot: hooks may add components.
        std::vector<std::shared_ptr<ObjectHandle>> comps;
        for (auto& c : go->components)
            comps.push_back(c->GetHandle());
        for (auto& h : comps)
        {
            auto* c = static_cast<Component*>(h->target);
            if (!c || c->IsDestroying())
                continue;
            if (now && deferDepth > 0)
            {
                deferred.push_back(h);   // the deferred pass runs the hooks
            }
            else if (now)
            {
                if (!go->activeInHierarchy())
                    break;   // an earlier hook deactivated it again
                if (!c->awoken)
                {
                    c->awoken = true;
                    c->Awake();
                }
                if (c->isEnabled && !c->enabledCalled && go->activeInHierarchy())
                {
                    c->enabledCalled = true;
                    c->OnEnable();
                }
            }
            else
            {
                if (c->enabledCalled)
                {
                    c->enabledCalled = false;
                    c->OnDisable();
                }
                // Done for disabled components too: SetEnabled(false) leaves sequences running,
                // while deactivating the object stops them.
                Sequences::StopOwnedBy(c->GetHandle().get());
            }
        }
    }
}

// The common way in for AddComponent and for Instantiate's copies; the object takes ownership. The
// kind and owner pointers are set before the scene and the hooks see the component, as
// CastComponent and HasFrameHooks rely on the kind.
Component* GameObject::Attach(std::unique_ptr<Component> component)
{
    Component* c = component.get();
    c->kind = KindOf(*c);
    c->gameObject = this;
    c->transform = transform;
    c->name = name;
    components.push_back(std::move(component));
    if (scene)
        scene->Register(c);
    if (deferDepth > 0)
    {
        deferred.push_back(c->GetHandle());
        return c;
    }
    // Outside a deferred block Awake runs before AddComponent returns, so it does not see fields
    // the caller sets afterwards. On an inactive object it waits for PropagateActive.
    if (activeInHierarchy())
    {
        c->awoken = true;
        c->Awake();
        if (c->isEnabled && !c->enabledCalled && !c->IsDestroying() && activeInHierarchy())
        {
            c->enabledCalled = true;
            c->OnEnable();
        }
    }
    return c;
}

namespace
{
// Copies one object, then its children by recursion, and records in `map` which copy stands for
// which original. Instantiate needs that map to redirect references, so every copied object,
// transform and component is entered.
void CopyHierarchy(const GameObject* source, Transform* parent, std::map<const ObjectHandle*,
                   std::shared_ptr<ObjectHandle>>& map, GameObject*& rootCopy, bool isRoot)
{
    Scene* scene = parent && parent->gameObject ? parent->gameObject->scene : SceneManager::GetActiveScene();
    // The transform is cloned first because CreateObject takes it as a ready-made part. Ownership
    // passes from the Component pointer through release() to a Transform pointer.
    auto transformCopy = source->transform->cloner(*source->transform);
    auto* typed = static_cast<Transform*>(transformCopy.release());
    GameObject* copy = scene->CreateObject(isRoot ? source->name + "(Clone)" : source->name, nullptr,
                                           std::unique_ptr<Transform>(typed));
    copy->tag = source->tag;
    copy->layer = source->layer;
    if (!source->activeSelf())
        copy->SetActive(false);
    if (parent)
        copy->transform->SetParent(parent, false);
    if (isRoot)
        rootCopy = copy;
    map[source->GetHandle().get()] = copy->GetHandle();
    map[source->transform->GetHandle().get()] = copy->transform->GetHandle();
    const auto& comps = source->Components();
    // Starts at 1: component 0 is the transform, copied above.
    for (size_t i = 1; i < comps.size(); i++)
    {
        if (comps[i]->IsDestroying())
            continue;
        Component* c = copy->AddCloned(comps[i]->cloner(*comps[i]));
        map[comps[i]->GetHandle().get()] = c->GetHandle();
    }
    for (Transform* child : source->transform->Children())
        if (!child->gameObject->IsDestroying())
            CopyHierarchy(child->gameObject, copy->transform, map, rootCopy, false);
}
} // namespace

Component* GameObject::AddCloned(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent)
{
    if (!original)
    {
        Log::Error("object", "Instantiate of a null object");
        return nullptr;
    }
    // Holds back Awake until the references are redirected below; a hook run earlier could still
    // reach into the original.
    BeginDeferredAwakes();
    CloneContext context;
    // The previous context is put back after the copy, so that nested copies each collect their
    // own slots.
    CloneContext* outer = CloneContext::current;
    CloneContext::current = &context;
    std::map<const ObjectHandle*, std::shared_ptr<ObjectHandle>> map;
    GameObject* root = nullptr;
    CopyHierarchy(original, parent, map, root, true);
    CloneContext::current = outer;
    // Only references to something inside the copied hierarchy are in the map. In a copied panel,
    // a field holding the panel's own button moves to the new button, while one holding an outside
    // camera keeps it.
    for (auto& slot : context.slots)
    {
        auto it = map.find(slot.handle->get());
        if (it != map.end())
            *slot.handle = it->second;
    }
    RunDeferredAwakes();
    return root;
}

void GameObject::Destroy(Object* object)
{
    // Destroying null or the same object twice does nothing.
    if (!object || object->IsDestroying())
        return;
    Scene* scene = nullptr;
    if (auto* go = dynamic_cast<GameObject*>(object))
        scene = go->scene;
    else if (auto* c = dynamic_cast<Component*>(object))
    {
        // Tested within the component branch because a Transform is a Component too; removing it
        // would leave its game object without the transform this code relies on.
        if (dynamic_cast<Transform*>(c))
        {
            Log::Error("object", "a transform cannot be destroyed; destroy its game object");
            return;
        }
        scene = c->gameObject ? c->gameObject->scene : nullptr;
    }
    if (scene)
        scene->MarkDestroy(object);
}

void GameObject::Destroy(Object* object, float delay)
{
    if (!object)
        return;
    if (delay <= 0)
    {
        Destroy(object);
        return;
    }
    // The pending call keeps the handle: if the object is gone by then, target is null and Destroy
    // returns at once. If the host goes first, RunDueInvokes drops the call.
    std::shared_ptr<ObjectHandle> h = object->GetHandle();
    // The delayed destroy rides on the transform of a game object, or the component itself.
    Component* host = nullptr;
    if (auto* go = dynamic_cast<GameObject*>(object))
        host = go->transform;
    else
        host = dynamic_cast<Component*>(object);
    if (host)
        host->Invoke([h] { Destroy(h->target); }, delay);
}

void GameObject::DontDestroyOnLoad(GameObject* object)
{
    if (!object)
        return;
    Transform* root = object->transform->root();
    if (root != object->transform)
        Log::Warning("object", "DontDestroyOnLoad of {} keeps its whole root {}", object->name, root->gameObject->name);
    Scene& persistent = SceneManager::Persistent();
    // An object already in the persistent scene stays put, so repeated calls are harmless.
    if (root->gameObject->scene != &persistent)
        root->gameObject->scene->MoveTo(root->gameObject, persistent);
}

const std::vector<GameObject*>& GameObject::AllObjects(bool includeInactive)
{
    // One cache for active objects and one for all, so alternating between the two kinds of lookup
    // does not refill either.
    static Scene::HierarchyCache<GameObject*> caches[2];
    Scene::HierarchyCache<GameObject*>& cache = caches[includeInactive ? 1 : 0];
    if (cache.Fresh()) return cache.items;
    std::vector<GameObject*>& objects = cache.Refill();
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* go : s->Objects())
            if (!go->IsDestroying() && (includeInactive || go->activeInHierarchy())) objects.push_back(go);
    return objects;
}

GameObject* GameObject::Find(const std::string& name)
{
    // A name with a slash is a path: "Canvas/Menu/Title" finds an active "Canvas", then asks its
    // transform for "Menu/Title". The result must be active as well.
    size_t slash = name.find('/');
    if (slash != std::string::npos)
    {
        GameObject* head = Find(name.substr(0, slash));
        Transform* t = head ? head->transform->Find(name.substr(slash + 1)) : nullptr;
        return t && t->gameObject->activeInHierarchy() ? t->gameObject : nullptr;
    }
    // When several objects share the name, the first in the list wins.
    for (GameObject* go : AllObjects(false))
        if (go->name == name)
            return go;
    return nullptr;
}

// Compares the whole name; unlike in Find, a slash is not read as a path.
GameObject* GameObject::FindIncludingInactive(const std::string& name)
{
    for (GameObject* go : AllObjects(true))
        if (go->name == name)
            return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag)
{
    for (GameObject* go : AllObjects(false))
        if (go->tag == tag)
            return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag)
{
    // Returns a list of its own, so callers may change the hierarchy while walking it, which the
    // shared list of AllObjects does not allow.
    std::vector<GameObject*> out;
    for (GameObject* go : AllObjects(false))
        if (go->tag == tag)
            out.push_back(go);
    return out;
}

} // namespace engine
