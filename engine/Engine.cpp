/*
 * Runs the game one frame at a time and can wipe the running state. Frame advances time first,
 * then steps scenes, sequences, invokes and tweens in a fixed order, with outside code joining
 * through hooks. The hooks sit in one list and run, within a stage, in the order they were added.
 */
#include "engine/Engine.h"

#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Sequence.h"
#include "engine/Time.h"
#include "engine/Tween.h"

#include <vector>

namespace engine
{

void RunDueInvokes();
void ClearInvokes();

namespace
{
struct Hook
{
    Engine::HookId id;
    FrameStage stage;
    std::function<void()> fn;
};
std::vector<Hook>& Hooks()
{
    // Built on first use, so AddHook also works from the static initialisers of other source
    // files.
    static std::vector<Hook> hooks;
    return hooks;
}
Engine::HookId nextHook = 1;

void RunHooks(FrameStage stage)
{
    // With the copy, a hook removed during the pass may still run once more, and one added waits
    // for the next pass of its stage.
    auto hooks = Hooks();   // a hook may add or remove hooks
    for (auto& h : hooks)
        if (h.stage == stage)
            h.fn();
}
} // namespace

Engine::HookId Engine::AddHook(FrameStage stage, std::function<void()> hook)
{
    Hooks().push_back({nextHook, stage, std::move(hook)});
    // Ids are not handed out again, so removing one twice does nothing.
    return nextHook++;
}

void Engine::RemoveHook(HookId id) { std::erase_if(Hooks(), [id](const Hook& h) { return h.id == id; }); }

void Engine::Frame(double unscaledSeconds)
{
    // Frame order: 1 input; 2 pending Starts; 3 Update (creation order); 4 due sequences and
    // invokes; 5 tweens; 6 LateUpdate; 7 render; 8 end of frame: EndOfFrame waits, destroys, scene load.
    Time::Advance(unscaledSeconds);
    RunHooks(FrameStage::Input);
    // A separate loop, so the pending Starts of all loaded scenes run before the first Update.
    for (Scene* s : SceneManager::LoadedScenes())
        s->RunPendingStarts();
    for (Scene* s : SceneManager::LoadedScenes())
        s->UpdateAll();
    Sequences::ResumeDue();
    RunDueInvokes();
    Tweens::Update();
    for (Scene* s : SceneManager::LoadedScenes())
        s->LateUpdateAll();
    RunHooks(FrameStage::Render);
    Sequences::ResumeEndOfFrame();
    for (Scene* s : SceneManager::LoadedScenes())
        s->FlushDestroyed();
    SceneManager::ProcessPendingLoad();
    RunHooks(FrameStage::EndOfFrame);
}

void Engine::Reset()
{
    // Scenes go first, so whatever gets scheduled while they shut down is cleared by the calls
    // below.
    SceneManager::Shutdown();
    Sequences::StopAll();
    Tweens::KillAll();
    ClearInvokes();
    Time::Reset();
}

} // namespace engine
