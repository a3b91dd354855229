#pragma once

#include <functional>

namespace engine
{
class Scene;
}

// The scene builders play the part of scene files: they create the objects, give component fields the
// values a scene would, bind buttons and build the models and textures the scene uses. Each object is
// named after the field that references it, so code, tests and the QA driver find it by name.
//
// "PlayScene" is built by these, in this order (the level controller first: its Awake loads the store):
namespace salon::scenes
{
void BuildFlow(engine::Scene& scene);       // GameManager, managers, camera rig, stage, debug panel
void BuildPainting(engine::Scene& scene);   // Player and Pen, dye pots, the paintable paper, page and hands
void BuildPouring(engine::Scene& scene);    // the pouring corner: cups, bottle, preview nail
void BuildHud(engine::Scene& scene);        // the "Canvas" with PlayUI and every panel
void BuildServices(engine::Scene& scene);   // adverts, analytics, unlock schedule, audio, effects
void BuildSettings(engine::Scene& scene);   // the settings panel and the small widgets, on the "Canvas"

// Runs `wire` after every builder has run: for references between objects of different builders.
void Later(std::function<void()> wire);
// Runs and clears the queued wiring (called by the scene's builder at its end).
void RunLater();
} // namespace salon::scenes
