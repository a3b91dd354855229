#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Scene;

// Scenes are built by code: a registry of builders by name. Loads happen at the end of the frame.
class SceneManager
{
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // Requests a load at the end of this frame; several requests in one frame make one load (the last).
    // An unknown name is logged and the current scene stays.
    static void LoadScene(const std::string& name);
    // Loads at once (start-up and tests); the frame loop uses the deferred form.
    static void LoadSceneNow(const std::string& name);
    static void ReloadActiveScene();
    static Scene* GetActiveScene();
    static std::string ActiveSceneName();
    // The scene of objects that survive loads.
    static Scene& Persistent();
    // Loaded scenes to search: the persistent one, then the active one (a list by value, asked for often).
    struct SceneList
    {
        std::array<Scene*, 2> scenes{};
        size_t count = 0;
        Scene* const* begin() const { return scenes.data(); }
        Scene* const* end() const { return scenes.data() + count; }
    };
    static SceneList LoadedScenes();
    static bool HasPendingLoad();
    // End of frame: performs the requested load.
    static void ProcessPendingLoad();
    // Unloads everything, registry included (tests).
    static void Shutdown();
    // Called in every load between the old scene's end and the new scene's build, with the new scene's
    // name (a recording notes there where a level starts). Empty: none.
    static void SetLoadTap(std::function<void(const std::string& name)> tap);
    // True while a builder runs: Awake waits until the whole scene exists, as a scene file would.
    static bool IsBuilding();
};

} // namespace engine
