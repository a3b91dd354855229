#pragma once

#include "engine/anim/AnimationClip.h"

#include <functional>
#include <string>
#include <typeindex>

namespace engine
{

class Component;
class GameObject;

// The receivers that animation events call by name. A component type registers its operation once
// (registering the same name and type again replaces it); an event then calls that operation on every
// component of that type on the animated object.
//     engine::AnimationEvents::Register("CreateEvent", &AnimationEventSetting::CreateEvent);
class AnimationEvents
{
public:
    template <class T> static void Register(const std::string& functionName, void (T::*method)())
    {
        Add(functionName, typeid(T),
            [method](Component& c, const AnimationEvent&) { return Call<T>(c, [&](T& t) { (t.*method)(); }); });
    }
    template <class T> static void Register(const std::string& functionName, void (T::*method)(int))
    {
        Add(functionName, typeid(T),
            [method](Component& c, const AnimationEvent& e)
            { return Call<T>(c, [&](T& t) { (t.*method)(e.intParameter); }); });
    }
    template <class T> static void Register(const std::string& functionName, void (T::*method)(float))
    {
        Add(functionName, typeid(T),
            [method](Component& c, const AnimationEvent& e)
            { return Call<T>(c, [&](T& t) { (t.*method)(e.floatParameter); }); });
    }
    template <class T> static void Register(const std::string& functionName, void (T::*method)(const std::string&))
    {
        Add(functionName, typeid(T),
            [method](Component& c, const AnimationEvent& e)
            { return Call<T>(c, [&](T& t) { (t.*method)(e.stringParameter); }); });
    }
    template <class T> static void Register(const std::string& functionName, void (T::*method)(std::string))
    {
        Add(functionName, typeid(T),
            [method](Component& c, const AnimationEvent& e)
            { return Call<T>(c, [&](T& t) { (t.*method)(e.stringParameter); }); });
    }

    // Calls event.functionName on each component of `target` whose type registered it, in component order.
    // Returns how many were called.
    static int Send(GameObject& target, const AnimationEvent& event);
    static bool IsRegistered(const std::string& functionName);

private:
    // False when the component is not of the receiving type.
    using Handler = std::function<bool(Component&, const AnimationEvent&)>;
    static void Add(const std::string& functionName, std::type_index type, Handler handler);
    template <class T, class F> static bool Call(Component& c, F&& f)
    {
        T* t = dynamic_cast<T*>(&c);
        if (!t) return false;
        f(*t);
        return true;
    }
};

} // namespace engine
