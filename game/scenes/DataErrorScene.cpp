/*
 * Builds a static screen that tells the player the game data failed to load. It sets up a camera
 * and a canvas, then a panel holding a title, the file concerned, the problem list and advice. The
 * texts come from G::dc and are read once during building, so the load must have failed before
 * this runs.
 */
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/core/G.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/UiParts.h"

#include <fmt/format.h>

namespace salon::scenes
{

namespace
{
constexpr size_t SHOWN_PROBLEMS = 6;   // more would not fit; the terminal has them all
constexpr size_t SHOWN_CHARACTERS = 160; // of one problem line

std::string ProblemLines()
{
    const std::vector<ConfigProblem>& problems = G::dc.loadProblems;
    // Without itemised problems the single load error is shown instead.
    if (problems.empty()) return G::dc.loadError;
    std::string lines;
    for (size_t i = 0; i < problems.size() && i < SHOWN_PROBLEMS; i++)
    {
        std::string line = problems[i].Text();
        // The dots come on top of the limit, so a cut line is 163 characters long.
        if (line.size() > SHOWN_CHARACTERS) line = line.substr(0, SHOWN_CHARACTERS) + "...";
        lines += line + "\n\n";
    }
    // Nine problems show six and then "and 3 more"; exactly six add no such line.
    if (problems.size() > SHOWN_PROBLEMS) lines += fmt::format("and {} more", problems.size() - SHOWN_PROBLEMS);
    return lines;
}
} // namespace

void BuildDataErrorScene(engine::Scene&)
{
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color(0.96f, 0.80f, 0.88f, 1.0f);

    engine::GameObject* canvasObject = engine::ui::CreateUIObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>()->referenceResolution = {1080, 1920};

    engine::GameObject* panel = engine::ui::CreateUIObject("dataErrorPanel", canvasObject->transform);
    RectOf(panel)->SetAnchorMin({0, 0});
    RectOf(panel)->SetAnchorMax({1, 1});
    // The anchors stretch the panel over its parent and the negative size shrinks it: 980 x 1680
    // on a 1080 x 1920 canvas.
    RectOf(panel)->SetSizeDelta({-100, -240});
    AddPanel(panel, palette::WHITE);

    const std::string file = G::dc.documentFile.empty() ? "the game data (assets/game_data.json)" : G::dc.documentFile;
    // The offsets stack downward: the title's 80 + 220 gives the 300 at which the file name
    // starts, so changing one height means moving the texts below it.
    AddText(Place("title", panel->transform, TOP, {0, -80}, {880, 220}), "The game data cannot be played", 64,
            palette::PINK);
    AddText(Place("file", panel->transform, TOP, {0, -300}, {880, 120}), file, 36, palette::MUTED, false);
    AddText(Place("problems", panel->transform, TOP, {0, -440}, {880, 1020}), ProblemLines(), 34, palette::INK,
            false, engine::TextAnchor::UpperLeft);
    AddText(Place("advice", panel->transform, BOTTOM, {0, 60}, {880, 160}),
            "Nothing was saved over your progress.\nCheck the file with: salon validate FILE", 34, palette::MUTED,
            false);
}

} // namespace salon::scenes
