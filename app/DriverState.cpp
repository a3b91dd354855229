#include "app/DriverState.h"

#include "app/Autoplay.h"
#include "app/Driver.h"
#include "app/DriverSwatches.h"
#include "app/GameView.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/flow/GM.h"

namespace salon
{

using engine::Json;

Json GameState(bool withSwatches)
{
    Json s = GameViewJson(ReadGameView());
    if (withSwatches) s["swatches"] = Swatches(engine::Camera::main());
    return s;
}

std::optional<std::string> WhyNotPressable(const engine::GameObject& element)
{
    return WhyNotPressable(element, engine::ui::RaycastTargets());
}

std::optional<std::string> WhyNotPressable(const engine::GameObject& element, const engine::ui::RaycastTargets& targets)
{
    if (auto* button = element.GetComponent<engine::Button>(); button && !button->interactable)
        return "is not interactable";
    for (const engine::Transform* t = element.transform; t; t = t->parent())
        if (auto* group = t->gameObject->GetComponent<engine::CanvasGroup>(); group && !group->interactable)
            return "is not interactable";
    auto* rect = element.GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    // The press lands on whatever is topmost at the centre; it reaches the element when that is the
    // element itself or one of its children.
    const engine::Graphic* hit = targets.TopAt(engine::ui::ScreenCenter(*rect));
    if (!hit) return std::nullopt;
    for (const engine::Transform* t = hit->transform; t; t = t->parent())
        if (t == element.transform) return std::nullopt;
    return "is covered by \"" + hit->gameObject->name + "\"";
}

// {"cmd":"debug","on":true}: the developer tools (GM panel, M key) on or off. They are built with the play
// scene, so the scene loads again (the level starts over with its stored state).
Json DebugCommand(Driver& driver, const Json& cmd)
{
    auto on = cmd.find("on");
    if (on == cmd.end() || !on->is_boolean()) return Json{{"ok", false}, {"error", "\"on\" must be true or false"}};
    GM::debugTools = on->get<bool>();
    if (!engine::SceneManager::ActiveSceneName().empty())
    {
        engine::SceneManager::ReloadActiveScene();
        driver.Step(1);
    }
    return Json{{"ok", true}, {"debug", GM::debugTools}};
}

std::optional<Json> HandleExtraCommand(Driver& driver, const std::string& name, const Json& cmd)
{
    if (name == "debug") return DebugCommand(driver, cmd);
    if (name != "autoplay") return std::nullopt;
    AutoplayOptions options;
    auto levels = cmd.find("levels");
    if (levels != cmd.end())
    {
        if (!levels->is_number_integer() || levels->get<int64_t>() < 1 || levels->get<int64_t>() > 1000)
            return Json{{"ok", false}, {"error", "\"levels\" must be a whole number from 1 to 1000"}};
        options.levels = levels->get<int>();
    }
    auto ads = cmd.find("ads");
    if (ads != cmd.end())
    {
        if (!ads->is_boolean()) return Json{{"ok", false}, {"error", "\"ads\" must be true or false"}};
        options.ads = ads->get<bool>();
    }
    auto shots = cmd.find("screenshots");
    if (shots != cmd.end())
    {
        if (!shots->is_string() || shots->get<std::string>().empty())
            return Json{{"ok", false}, {"error", "\"screenshots\" must be a folder name"}};
        options.shotDir = shots->get<std::string>();
    }
    // A quit or the end of the driver's input stops the bot too, as it stops a long step.
    options.stop = [&driver] { return driver.StopPending(); };
    Autoplay bot(driver, options);
    return bot.Run();
}

} // namespace salon
