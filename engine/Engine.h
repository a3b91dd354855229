#pragma once

#include <functional>

namespace engine
{

// Where a hook runs in the frame (see Engine::Frame).
enum class FrameStage
{
    Input,        // 1: read input, deliver kit callbacks
    Render,       // 7: draw
    EndOfFrame    // 8: after destroys and scene loads (settings autosave)
};

// The frame loop. One call of Frame is one frame of the game.
class Engine
{
public:
    using HookId = int;
    static HookId AddHook(FrameStage stage, std::function<void()> hook);
    static void RemoveHook(HookId id);
    static void Frame(double unscaledSeconds);
    // Ends every scene, sequence and tween and resets time (tests, shutdown). Hooks stay.
    static void Reset();
};

} // namespace engine
