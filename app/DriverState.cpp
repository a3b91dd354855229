#include "app/DriverState.h"

#include "app/Driver.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"
#include "game/core/G.h"
#include "game/flow/GameManager.h"

namespace salon
{

using engine::Json;

namespace
{
const char* PhaseName(GamePhase p)
{
    switch (p)
    {
    case GamePhase::Prepare: return "Prepare";
    case GamePhase::Start: return "Start";
    case GamePhase::Play: return "Play";
    case GamePhase::Contrast: return "Contrast";
    case GamePhase::Dump: return "Dump";
    case GamePhase::DrawNail: return "DrawNail";
    case GamePhase::GameOver: return "GameOver";
    case GamePhase::DoNothing: return "DoNothing";
    }
    return "?";
}

const char* TypeName(GameType t)
{
    switch (t)
    {
    case GameType::Normal: return "Normal";
    case GameType::Game1: return "Game1";
    case GameType::Game2: return "Game2";
    case GameType::Game3: return "Game3";
    case GameType::Game4: return "Game4";
    }
    return "?";
}

// Names of the buttons a player can see now, in creation order.
Json VisibleButtons()
{
    Json names = Json::array();
    for (engine::Button* b : engine::GameObject::FindObjectsOfType<engine::Button>())
        if (b->isActiveAndEnabled())
            names.push_back(b->gameObject->name);
    return names;
}
} // namespace

Json GameState()
{
    Json s = Json::object();
    s["scene"] = engine::SceneManager::ActiveSceneName();
    s["money"] = G::dc.GetMoney();
    if (auto* gm = engine::GameObject::FindObjectOfType<GameManager>())
    {
        s["phase"] = PhaseName(gm->gp);
        s["gameType"] = TypeName(gm->gameType);
        s["level"] = gm->curLevel;
        s["day"] = gm->curDay;
        s["colorRatio"] = gm->colorRatio;
        s["rewardMoney"] = gm->rewardMoney;
    }
    s["visible"] = VisibleButtons();
    return s;
}

std::optional<Json> HandleExtraCommand(Driver&, const std::string&, const Json&) { return std::nullopt; }

} // namespace salon
