#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class GameObject;
class Component;
class Object;
class Transform;

// The objects of one loaded scene, in creation order. Also runs their per-frame hooks.
class Scene
{
public:
    explicit Scene(std::string sceneName);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    std::string name;

    GameObject* CreateObject(const std::string& objectName, Transform* parent, std::unique_ptr<Transform> transform);
    std::vector<GameObject*> RootObjects() const;
    std::vector<GameObject*> Objects() const;
    size_t ObjectCount() const { return objects.size(); }

    // Frame steps, each over a snapshot of the components in creation order.
    void RunPendingStarts();
    void UpdateAll();
    void LateUpdateAll();

    // Destruction: marked objects and components go at the end of the frame.
    void MarkDestroy(Object* object);
    bool HasPendingDestroys() const { return !pendingDestroy.empty(); }
    void FlushDestroyed();
    // Destroys everything (scene unload): disable and destroy hooks run, sequences and tweens end.
    void Clear();

    // Moves a root object and its hierarchy into `other` (objects that survive loads).
    void MoveTo(GameObject* root, Scene& other);

    void Register(Component* component);

    // Counts the changes to what lookups see: objects and components made or destroyed, active flags, parents,
    // sibling order, scenes loaded. A cached lookup is good while this stays the same.
    static uint64_t HierarchyVersion() { return hierarchyVersion; }
    static void NoteHierarchyChange() { hierarchyVersion++; }

    // A list worked out from the hierarchy, kept until it changes: `Fresh` while it holds, else `Refill` to
    // make it again (filling it must not change the hierarchy).
    template <class T> struct HierarchyCache
    {
        bool Fresh() const { return version == hierarchyVersion; }
        std::vector<T>& Refill()
        {
            version = hierarchyVersion;
            items.clear();
            return items;
        }
        uint64_t version = 0;
        std::vector<T> items;
    };

private:
    void Teardown(GameObject* object);
    void Teardown(Component* component);
    std::vector<std::unique_ptr<GameObject>> objects;
    // The lists below keep creation order and follow the same removals and moves.
    void EraseComponents(const std::function<bool(Component*)>& gone);
    std::vector<Component*> components;     // every live component, creation order
    std::vector<Component*> unstarted;      // components whose Start has not run
    std::vector<Component*> updaters;       // components whose Update may be their own
    std::vector<Component*> lateUpdaters;   // the same for LateUpdate
    std::vector<Object*> pendingDestroy;
    inline static uint64_t hierarchyVersion = 1;
};

} // namespace engine
