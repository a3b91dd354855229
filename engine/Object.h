#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine
{

class Object;

// Shared by an object and every Ref to it; `target` goes null when the object is destroyed.
struct ObjectHandle
{
    Object* target = nullptr;
};

// Base of game objects and components: a name, an id and the handle that Refs watch.
class Object
{
public:
    Object();
    virtual ~Object();
    Object(const Object& other);            // a copy is a new object with a new handle
    Object& operator=(const Object&) = delete;

    std::string name;                       // shown in logs; found by GameObject::Find

    uint64_t GetInstanceID() const { return instanceId; }
    const std::shared_ptr<ObjectHandle>& GetHandle() const { return handle; }
    // True from Destroy() until the end of the frame, when the object goes.
    bool IsDestroying() const { return destroying; }

protected:
    friend class Scene;
    friend class GameObject;
    bool destroying = false;

private:
    uint64_t instanceId;
    std::shared_ptr<ObjectHandle> handle;
};

struct CloneContext;

// A reference to a scene object that reads as null once the object is destroyed (or its scene unloaded).
// Copying a Ref while an Instantiate is copying a hierarchy records the copy, so that references
// into the copied hierarchy can be pointed at the copy.
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle(object ? object->GetHandle() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : handle(other.RawHandle())
    {
        NoteCopy();
    }
    Ref(const Ref& other) : handle(other.handle) { NoteCopy(); }
    Ref& operator=(const Ref& other) = default;
    Ref(Ref&&) noexcept = default;
    Ref& operator=(Ref&&) noexcept = default;

    T* Get() const { return handle && handle->target ? static_cast<T*>(handle->target) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    const std::shared_ptr<ObjectHandle>& RawHandle() const { return handle; }
    void SetRawHandle(std::shared_ptr<ObjectHandle> h) { handle = std::move(h); }

private:
    void NoteCopy();
    std::shared_ptr<ObjectHandle> handle;
};

// Filled while Instantiate copies components; each Ref copied in that time registers here.
struct CloneContext
{
    static CloneContext* current;
    void Note(std::shared_ptr<ObjectHandle>* slot);
    struct Slot
    {
        std::shared_ptr<ObjectHandle>* handle;
    };
    std::vector<Slot> slots;
};

template <class T> void Ref<T>::NoteCopy()
{
    if (CloneContext::current && handle)
        CloneContext::current->Note(&handle);
}

} // namespace engine
