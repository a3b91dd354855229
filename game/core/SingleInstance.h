#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "game/core/TypeName.h"

#include <string>

namespace salon
{

// Base of the scene managers: T::Instance() is the one T of the loaded scenes. Every singleton is
// expected to be placed in its scene; a request that finds none creates one so the caller never gets
// null, but that is a scene fault and is logged as an error (once per type).
template <class T> class SingleInstance : public engine::Component
{
public:
    static T* Instance();

    // Runs when a lookup finds an existing object (not when one is created).
    virtual void Init() {}

private:
    static inline engine::Ref<T> instance; // reads null once its object is destroyed (scene reload)
    static inline bool createdLogged = false;
};

template <class T> T* SingleInstance<T>::Instance()
{
    if (instance) return instance.Get();
    if (T* found = engine::GameObject::FindObjectOfType<T>())
    {
        instance = found;
        found->Init();
        return found;
    }
    const std::string objectName = "Singleton of" + ShortTypeName<T>();
    if (!engine::SceneManager::GetActiveScene())
    {
        engine::Log::Error("singleton", "{}: no scene is loaded", objectName);
        return nullptr;
    }
    if (!createdLogged)
    {
        createdLogged = true;
        engine::Log::Error("singleton", "no {} in the scene; created \"{}\"", ShortTypeName<T>(), objectName);
    }
    T* created = engine::GameObject::Create(objectName)->template AddComponent<T>();
    instance = created;
    return created;
}

} // namespace salon
