/*
 * Keeps a registry of named scene builders and owns up to two scenes: the active one, and a
 * persistent one that loads leave alone. LoadScene only records a name, which ProcessPendingLoad
 * later hands to LoadSceneNow. That clears the old scene, calls the tap, lets the builder fill a
 * new scene and then runs the awakes held back meanwhile.
 */
#include "engine/SceneManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <map>

namespace engine
{

void RunDeferredAwakes();
void BeginDeferredAwakes();

namespace
{
struct State
{
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::string pending;
    bool hasPending = false;
    int building = 0;
    std::function<void(const std::string&)> loadTap;
};

State& S()
{
    // Created on first use, so it is ready even for a builder registered from a static initializer
    // in another source file.
    static State s;
    return s;
}
} // namespace

void SceneManager::Register(const std::string& name, Builder builder)
{
    S().builders[name] = std::move(builder);
}
bool SceneManager::IsRegistered(const std::string& name)
{
    return S().builders.count(name) > 0;
}

void SceneManager::LoadScene(const std::string& name)
{
    // Checked at request time, so a wrong name also leaves an earlier valid request in place.
    if (!IsRegistered(name))
    {
        Log::Error("scene", "no scene named \"{}\"; staying in \"{}\"", name, ActiveSceneName());
        return;
    }
    S().pending = name;
    S().hasPending = true;
}

void SceneManager::LoadSceneNow(const std::string& name)
{
    State& s = S();
    auto it = s.builders.find(name);
    if (it == s.builders.end())
    {
        Log::Error("scene", "no scene named \"{}\"; staying in \"{}\"", name, ActiveSceneName());
        return;
    }
    if (s.active)
    {
        // Cleared while still active: a hook that calls GetActiveScene gets this scene, whereas
        // after the reset it would create an "Untitled" one.
        s.active->Clear();
        s.active.reset();
    }
    if (s.loadTap) s.loadTap(name);
    s.active = std::make_unique<Scene>(name);
    Builder builder = it->second; // a copy: the builder may register scenes
    s.building++;
    BeginDeferredAwakes();
    builder(*s.active);
    // Lowered before the awakes run, so in an outermost load IsBuilding is already false inside
    // them.
    s.building--;
    RunDeferredAwakes();
    Log::Info("scene", "loaded \"{}\" ({} objects)", name, s.active->ObjectCount());
}

void SceneManager::ReloadActiveScene()
{
    if (S().active) LoadScene(S().active->name);
}

Scene* SceneManager::GetActiveScene()
{
    State& s = S();
    if (!s.active) s.active = std::make_unique<Scene>("Untitled");
    return s.active.get();
}

std::string SceneManager::ActiveSceneName()
{
    return S().active ? S().active->name : std::string();
}

Scene& SceneManager::Persistent()
{
    State& s = S();
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return *s.persistent;
}

SceneManager::SceneList SceneManager::LoadedScenes()
{
    SceneList out;
    // Scenes that do not exist yet are left out, not created, so count is 0, 1 or 2.
    if (S().persistent) out.scenes[out.count++] = S().persistent.get();
    if (S().active) out.scenes[out.count++] = S().active.get();
    return out;
}

bool SceneManager::HasPendingLoad()
{
    return S().hasPending;
}

void SceneManager::ProcessPendingLoad()
{
    State& s = S();
    if (!s.hasPending) return;
    s.hasPending = false;
    LoadSceneNow(s.pending);
}

void SceneManager::Shutdown()
{
    State& s = S();
    s.hasPending = false;
    // Both scenes are emptied before either is freed, since hooks of one may still look up the
    // other.
    if (s.active) s.active->Clear();
    if (s.persistent) s.persistent->Clear();
    s.active.reset();
    s.persistent.reset();
    s.builders.clear();
}

void SceneManager::SetLoadTap(std::function<void(const std::string& name)> tap)
{
    S().loadTap = std::move(tap);
}

bool SceneManager::IsBuilding()
{
    return S().building > 0;
}

} // namespace engine
