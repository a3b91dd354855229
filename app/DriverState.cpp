#include "app/DriverState.h"

#include "app/Autoplay.h"
#include "app/Driver.h"
#include "app/DriverSwatches.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/kits/LocalAdvertisingKit.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/core/G.h"
#include "game/flow/GM.h"
#include "game/flow/GameManager.h"
#include "game/painting/DumpDye.h"
#include "game/painting/DumpDyeManager.h"
#include "game/painting/Dye.h"
#include "game/painting/DyeManager.h"
#include "game/painting/Pen.h"
#include "game/painting/Player.h"
#include "game/painting/demo_20.h"
#include "game/ui/PlayUI.h"
#include "game/ui/SettlementPanel.h"
#include "game/ui/ShareUI.h"
#include "game/unlock/UnlockPlane.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace salon
{

using engine::Json;

namespace
{
const char* PhaseName(GamePhase p)
{
    switch (p)
    {
    case GamePhase::Prepare:
        return "Prepare";
    case GamePhase::Start:
        return "Start";
    case GamePhase::Play:
        return "Play";
    case GamePhase::Contrast:
        return "Contrast";
    case GamePhase::Dump:
        return "Dump";
    case GamePhase::DrawNail:
        return "DrawNail";
    case GamePhase::GameOver:
        return "GameOver";
    case GamePhase::DoNothing:
        return "DoNothing";
    }
    return "?";
}

const char* TypeName(GameType t)
{
    switch (t)
    {
    case GameType::Normal:
        return "Normal";
    case GameType::Game1:
        return "Game1";
    case GameType::Game2:
        return "Game2";
    case GameType::Game3:
        return "Game3";
    case GameType::Game4:
        return "Game4";
    }
    return "?";
}

// The main camera of the state being built (looked up once per state: the lookup walks the scene), and what it
// shows (a state projects many points).
engine::Camera* viewCamera = nullptr;
engine::Camera::View cameraView;
// What the HUD puts in a finger's way, walked once per state on first use (a state asks at many points).
std::optional<engine::ui::RaycastTargets> viewTargets;

const engine::ui::RaycastTargets& ViewTargets()
{
    if (!viewTargets) viewTargets.emplace();
    return *viewTargets;
}

// An array of numbers, filled in place (a state holds many small ones).
Json Numbers(std::initializer_list<float> values)
{
    Json out = Json::array();
    Json::array_t& items = out.get_ref<Json::array_t&>();
    items.reserve(values.size());
    for (float v : values)
        items.emplace_back(v);
    return out;
}

Json ColorJson(engine::Color c)
{
    return Numbers({c.r, c.g, c.b, c.a});
}

// Screen pixels of a world point as the main camera shows it; null when there is no camera or the point
// lies behind it.
Json ScreenJson(engine::Vector3 world)
{
    if (!viewCamera) return nullptr;
    engine::Vector3 p = cameraView.WorldToScreenPoint(world);
    if (!(p.z > 0) || !std::isfinite(p.x) || !std::isfinite(p.y)) return nullptr;
    return Numbers({p.x, p.y});
}

bool Shown(const engine::GameObject* go)
{
    return go && go->activeInHierarchy();
}

bool Shown(const engine::Ref<engine::GameObject>& ref)
{
    return ref && Shown(ref.Get());
}

// The number a label shows ("58%", "3"): its leading integer, or nullopt when it has none.
std::optional<int> LeadingNumber(const std::string& text)
{
    int value = 0;
    const char* begin = text.data();
    auto [end, ec] = std::from_chars(begin, begin + text.size(), value);
    if (ec != std::errc() || end == begin) return std::nullopt;
    return value;
}

// Names of the buttons a player could press now (shown, interactable, not covered), in creation order.
Json PressableNames()
{
    Json names = Json::array();
    const engine::ui::RaycastTargets& targets = ViewTargets(); // one walk of the canvases for every button
    for (engine::Button* b : engine::GameObject::FindObjectsOfType<engine::Button>())
        if (b->isActiveAndEnabled() && !WhyNotPressable(*b->gameObject, targets)) names.push_back(b->gameObject->name);
    return names;
}

// Names of the buttons a player can see now, in creation order, then the panels that are open.
Json VisibleNames(const GameManager* gm)
{
    Json names = Json::array();
    for (engine::Button* b : engine::GameObject::FindObjectsOfType<engine::Button>())
        if (b->isActiveAndEnabled()) names.push_back(b->gameObject->name);
    const PlayUI* hud = gm ? gm->playUI.Get() : nullptr;
    if (!hud) return names;
    auto add = [&names](const engine::GameObject* go)
    {
        if (Shown(go)) names.push_back(go->name);
    };
    if (hud->settlementPanel)
    {
        add(hud->settlementPanel->gameObject);
        if (hud->settlementPanel->victoryPanel) add(hud->settlementPanel->victoryPanel.Get());
        if (hud->settlementPanel->failPanel) add(hud->settlementPanel->failPanel.Get());
    }
    if (hud->share) add(hud->share->gameObject);
    if (hud->unlockPlane && hud->unlockPlane->plane) add(hud->unlockPlane->plane.Get());
    if (hud->profitUI) add(hud->profitUI.Get());
    if (hud->scale) add(hud->scale.Get());
    if (hud->dyeProgressUI && hud->dyeProgressUI->transform->parent())
        add(hud->dyeProgressUI->transform->parent()->gameObject);
    if (hud->dumpTip) add(hud->dumpTip->gameObject);
    if (hud->handImage) add(hud->handImage->gameObject);
    if (hud->tap) add(hud->tap.Get());
    return names;
}

// Screen rectangle [[x0, y0], [x1, y1]] of a world box, or null when part of it is behind the camera.
Json ScreenRect(const engine::Bounds& box)
{
    if (!viewCamera) return nullptr;
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    const engine::Vector3 lo = box.min(), hi = box.max();
    for (int i = 0; i < 8; i++)
    {
        engine::Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        engine::Vector3 p = cameraView.WorldToScreenPoint(corner);
        if (!(p.z > 0)) return nullptr;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Json::array({Numbers({x0, y0}), Numbers({x1, y1})});
}

// Where a finger lands on `target` as the player sees it: a screen point whose view ray reaches the
// target's own collider first and that no HUD element covers (centre first, then a widening grid over
// the target's outline). Null when no such point is on screen (hidden, covered, off screen).
Json TouchPoint(const engine::GameObject* target)
{
    engine::Camera* camera = viewCamera;
    const engine::Collider* collider = target ? target->GetComponent<engine::Collider>() : nullptr;
    if (!camera || !collider || !Shown(target) || !collider->enabled()) return nullptr;
    Json rect = ScreenRect(collider->bounds());
    if (rect.is_null()) return nullptr;
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    const float x0 = rect[0][0].get<float>(), y0 = rect[0][1].get<float>();
    const float x1 = rect[1][0].get<float>(), y1 = rect[1][1].get<float>();
    if (x1 < 0 || y1 < 0 || x0 > w || y0 > h) return nullptr;
    static const float fractions[] = {0.5f, 0.35f, 0.65f, 0.2f, 0.8f};
    for (float fy : fractions)
        for (float fx : fractions)
        {
            const engine::Vector2 p{x0 + (x1 - x0) * fx, y0 + (y1 - y0) * fy};
            if (p.x < 1 || p.y < 1 || p.x > w - 1 || p.y > h - 1) continue;
            if (ViewTargets().TopAt(p)) continue;
            engine::RaycastHit hit;
            if (!engine::Physics::Raycast(camera->ScreenPointToRay({p.x, p.y, 0}), hit, Player::TAP_RAY_DISTANCE))
                continue;
            if (hit.gameObject.Get() == target) return Numbers({p.x, p.y});
        }
    return nullptr;
}

Json PenJson(const Pen& pen)
{
    Json p = Json::object();
    p["blendColor"] = ColorJson(pen.blendColor);
    p["isDye"] = pen.isDye;
    p["dips"] = pen.drawColorList.size();
    p["nailShare"] = pen.nailDrawColorCount > 0
                         ? static_cast<double>(pen.nailDrawColorIndex) / static_cast<double>(pen.nailDrawColorCount)
                         : 0.0;
    p["screen"] = ScreenJson(pen.transform->position());
    return p;
}

// `touchable`: the phase lets a player tap the pots (elsewhere no touch point is looked for).
Json PotsJson(const DyeManager& dm, bool touchable)
{
    Json pots = Json::array();
    for (const engine::Ref<Dye>& dye : dm.dyes)
    {
        if (!dye) continue;
        // Members set one by one: an initializer list would build a two-element array for each first.
        Json pot = Json::object();
        pot["color"] = ColorJson(dye->color);
        pot["count"] = dye->count;
        pot["needCount"] = dye->needCount;
        pot["screen"] = ScreenJson(dye->transform->position());
        pot["touch"] = touchable ? TouchPoint(dye->gameObject) : Json();
        // A pot shrunk to nothing is hidden (judging, Game3 before the hand arrives).
        pot["shown"] = Shown(dye->gameObject) && dye->transform->localScale.x > 0.01f;
        // The dye tip over the pot, as the player reads it.
        if (dye->uiCountText && dye->uiCountText->transform->parent() &&
            Shown(dye->uiCountText->transform->parent()->gameObject))
            if (auto n = LeadingNumber(dye->uiCountText->text)) pot["tip"] = *n;
        pots.push_back(std::move(pot));
    }
    return pots;
}

Json CupsJson(DumpDyeManager& dm, bool touchable)
{
    Json cups = Json::array();
    for (const engine::Ref<DumpDye>& cup : dm.dyes)
    {
        if (!cup) continue;
        const DyeHeightData* data = dm.FindProgress(cup.Get());
        Json& c = cups.emplace_back(Json::object());
        c["color"] = ColorJson(cup->color);
        c["curHeight"] = data ? data->curHeight : 0.0f;
        c["aimHeight"] = data ? data->aimHeight : 0.0f;
        c["selected"] = dm.curDumpDye.Get() == cup.Get();
        c["screen"] = ScreenJson(cup->transform->position());
        c["touch"] = touchable ? TouchPoint(cup->gameObject) : Json();
    }
    return cups;
}

// What the pen paints in this phase, as the player sees it: the largest paintable surface with the
// phase's tag that lies on screen.
Json WorkJson(const GameManager& gm)
{
    const std::string* tag = nullptr;
    if (gm.gp == GamePhase::Play)
        tag = gm.gameType == GameType::Game3 ? &G::Tag::NAIL : &G::Tag::PAPER;
    else if (gm.gp == GamePhase::DrawNail)
        tag = &G::Tag::NAIL;
    if (!tag) return nullptr;
    Json best = nullptr;
    float bestArea = 0;
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    for (engine::Collider* collider : engine::Collider::All())
    {
        if (!collider->isActiveAndEnabled() || collider->layer() != G::Layer::PAPER) continue;
        if (!collider->gameObject->CompareTag(*tag)) continue;
        Json rect = ScreenRect(collider->bounds());
        if (rect.is_null()) continue;
        float cx = std::clamp(rect[0][0].get<float>(), 0.0f, w), cy = std::clamp(rect[0][1].get<float>(), 0.0f, h);
        float dx = std::clamp(rect[1][0].get<float>(), 0.0f, w), dy = std::clamp(rect[1][1].get<float>(), 0.0f, h);
        float area = (dx - cx) * (dy - cy);
        if (area > bestArea)
        {
            bestArea = area;
            best = Json{{"name", collider->gameObject->name}, {"screen", rect}};
        }
    }
    return best;
}
} // namespace

Json GameState(bool withSwatches)
{
    viewCamera = engine::Camera::main();
    if (viewCamera) cameraView = viewCamera->CurrentView();
    viewTargets.reset();
    Json s = Json::object();
    s["scene"] = engine::SceneManager::ActiveSceneName();
    s["money"] = G::dc.GetMoney();
    s["frame"] = engine::Time::frameCount;
    s["time"] = engine::Time::time;
    s["screenSize"] = Json::array({engine::Screen::width, engine::Screen::height});
    s["advert"] = engine::kits::LocalAdvertisingKit::Get().Overlay().showing();
    // A level controller that has not started yet (a scene loaded at the end of the last frame) has set
    // nothing up: the screen still shows the last frame, so the level is reported once it has started
    // (its touch dispatcher is made at start).
    GameManager* gm = engine::GameObject::FindObjectOfType<GameManager>();
    if (gm && !gm->userInput) gm = nullptr;
    if (gm)
    {
        s["phase"] = PhaseName(gm->gp);
        s["gameType"] = TypeName(gm->gameType);
        s["level"] = gm->curLevel;
        s["day"] = gm->curDay;
        s["colorRatio"] = gm->colorRatio;
        s["rewardMoney"] = gm->rewardMoney;
    }

    const Pen* pen = gm && gm->player ? gm->player->pen.Get() : nullptr;
    if (pen) s["pen"] = PenJson(*pen);
    DyeManager* dyes = engine::GameObject::FindObjectOfType<DyeManager>();
    DumpDyeManager* pouring = engine::GameObject::FindObjectOfType<DumpDyeManager>();
    if (dyes)
    {
        s["target"] = ColorJson(dyes->AimColor());
        s["pots"] = PotsJson(*dyes, gm && gm->gp == GamePhase::Play);
        // How close the colour being made is to the target: the bottle's mix while pouring, the pen's
        // blend otherwise (in DrawNail the pen holds the mix).
        const bool mixing = gm && gm->gp == GamePhase::Dump && pouring && pouring->emptyBottleDumpDye;
        if (mixing)
            s["progress"] = dyes->CalculateColorProgress(pouring->emptyBottleDumpDye->color);
        else if (pen)
            s["progress"] = dyes->CalculateColorProgress(pen->blendColor); // what the dips make
    }
    if (pouring)
    {
        const bool pouringNow = gm && gm->gp == GamePhase::Dump;
        s["cups"] = CupsJson(*pouring, pouringNow);
        if (pouring->emptyBottle && pouring->emptyBottleDumpDye)
        {
            Json& bottle = s["bottle"] = Json::object();
            bottle["color"] = ColorJson(pouring->emptyBottleDumpDye->color);
            bottle["height"] = pouring->emptyBottleDemo ? pouring->emptyBottleDemo->height : 0.0f;
            bottle["screen"] = ScreenJson(pouring->emptyBottle->position());
            bottle["touch"] = pouringNow ? TouchPoint(pouring->emptyBottle->gameObject) : Json();
        }
    }
    if (gm)
    {
        const PlayUI* hud = gm->playUI.Get();
        // The colour match read-out after a contrast, as the HUD shows it ("58%").
        if (hud && Shown(hud->scale) && hud->progressText)
            if (auto n = LeadingNumber(hud->progressText->text)) s["readout"] = *n;
        // The pouring bar: the selected cup's share filled so far.
        if (hud && hud->dyeProgressUI && hud->dyeProgressUI->transform->parent() &&
            Shown(hud->dyeProgressUI->transform->parent()->gameObject))
            s["pourBar"] = hud->dyeProgressUI->fillAmount;
        if (Json work = WorkJson(*gm); !work.is_null()) s["work"] = work;
    }
    s["visible"] = VisibleNames(gm);
    s["pressable"] = PressableNames();
    if (withSwatches) s["swatches"] = Swatches(viewCamera);
    viewCamera = nullptr;
    viewTargets.reset();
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
