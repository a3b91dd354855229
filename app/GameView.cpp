#include "app/GameView.h"

#include "app/DriverState.h"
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
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/core/G.h"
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

bool GameView::Visible(const std::string& name) const
{
    return std::find(visible.begin(), visible.end(), name) != visible.end();
}

bool GameView::Pressable(const std::string& name) const
{
    return std::find(pressable.begin(), pressable.end(), name) != pressable.end();
}

namespace
{
// The main camera of the view being read (looked up once per view: the lookup walks the scene), and what it
// shows (a view projects many points).
engine::Camera* viewCamera = nullptr;
engine::Camera::View cameraView;
// What the HUD puts in a finger's way, walked once per view on first use (a view asks at many points).
std::optional<engine::ui::RaycastTargets> viewTargets;

const engine::ui::RaycastTargets& ViewTargets()
{
    if (!viewTargets) viewTargets.emplace();
    return *viewTargets;
}

// Screen pixels of a world point as the main camera shows it; nullopt when there is no camera or the point
// lies behind it.
ScreenSpot OnScreen(engine::Vector3 world)
{
    if (!viewCamera) return std::nullopt;
    engine::Vector3 p = cameraView.WorldToScreenPoint(world);
    if (!(p.z > 0) || !std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    return engine::Vector2{p.x, p.y};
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
std::vector<std::string> PressableNames()
{
    std::vector<std::string> names;
    const engine::ui::RaycastTargets& targets = ViewTargets(); // one walk of the canvases for every button
    for (engine::Button* b : engine::GameObject::FindObjectsOfType<engine::Button>())
        if (b->isActiveAndEnabled() && !WhyNotPressable(*b->gameObject, targets)) names.push_back(b->gameObject->name);
    return names;
}

// Names of the buttons a player can see now, in creation order, then the panels that are open.
std::vector<std::string> VisibleNames(const GameManager* gm)
{
    std::vector<std::string> names;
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

// The screen rectangle of a world box, or nullopt when part of it is behind the camera.
std::optional<ScreenBox> ScreenRect(const engine::Bounds& box)
{
    if (!viewCamera) return std::nullopt;
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    const engine::Vector3 lo = box.min(), hi = box.max();
    for (int i = 0; i < 8; i++)
    {
        engine::Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        engine::Vector3 p = cameraView.WorldToScreenPoint(corner);
        if (!(p.z > 0)) return std::nullopt;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return ScreenBox{{x0, y0}, {x1, y1}};
}

// Where a finger lands on `target` as the player sees it: a screen point whose view ray reaches the
// target's own collider first and that no HUD element covers (centre first, then a widening grid over
// the target's outline). Nullopt when no such point is on screen (hidden, covered, off screen).
ScreenSpot TouchPoint(const engine::GameObject* target)
{
    engine::Camera* camera = viewCamera;
    const engine::Collider* collider = target ? target->GetComponent<engine::Collider>() : nullptr;
    if (!camera || !collider || !Shown(target) || !collider->enabled()) return std::nullopt;
    const std::optional<ScreenBox> rect = ScreenRect(collider->bounds());
    if (!rect) return std::nullopt;
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    const float x0 = rect->min.x, y0 = rect->min.y, x1 = rect->max.x, y1 = rect->max.y;
    if (x1 < 0 || y1 < 0 || x0 > w || y0 > h) return std::nullopt;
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
            if (hit.gameObject.Get() == target) return p;
        }
    return std::nullopt;
}

PenView ReadPen(const Pen& pen)
{
    PenView p;
    p.blendColor = pen.blendColor;
    p.isDye = pen.isDye;
    p.dips = pen.drawColorList.size();
    p.nailShare = pen.nailDrawColorCount > 0
                      ? static_cast<double>(pen.nailDrawColorIndex) / static_cast<double>(pen.nailDrawColorCount)
                      : 0.0;
    p.screen = OnScreen(pen.transform->position());
    return p;
}

// `touchable`: the phase lets a player tap the pots (elsewhere no touch point is looked for).
std::vector<PotView> ReadPots(const DyeManager& dm, bool touchable)
{
    std::vector<PotView> pots;
    pots.reserve(dm.dyes.size());
    for (const engine::Ref<Dye>& dye : dm.dyes)
    {
        if (!dye) continue;
        PotView& pot = pots.emplace_back();
        pot.color = dye->color;
        pot.count = dye->count;
        pot.needCount = dye->needCount;
        pot.screen = OnScreen(dye->transform->position());
        if (touchable) pot.touch = TouchPoint(dye->gameObject);
        // A pot shrunk to nothing is hidden (judging, Game3 before the hand arrives).
        pot.shown = Shown(dye->gameObject) && dye->transform->localScale.x > 0.01f;
        // The dye tip over the pot, as the player reads it.
        if (dye->uiCountText && dye->uiCountText->transform->parent() &&
            Shown(dye->uiCountText->transform->parent()->gameObject))
            pot.tip = LeadingNumber(dye->uiCountText->text);
    }
    return pots;
}

std::vector<CupView> ReadCups(DumpDyeManager& dm, bool touchable)
{
    std::vector<CupView> cups;
    cups.reserve(dm.dyes.size());
    for (const engine::Ref<DumpDye>& cup : dm.dyes)
    {
        if (!cup) continue;
        const DyeHeightData* data = dm.FindProgress(cup.Get());
        CupView& c = cups.emplace_back();
        c.color = cup->color;
        c.curHeight = data ? data->curHeight : 0.0f;
        c.aimHeight = data ? data->aimHeight : 0.0f;
        c.selected = dm.curDumpDye.Get() == cup.Get();
        c.screen = OnScreen(cup->transform->position());
        if (touchable) c.touch = TouchPoint(cup->gameObject);
    }
    return cups;
}

// What the pen paints in this phase, as the player sees it: the largest paintable surface with the
// phase's tag that lies on screen.
std::optional<WorkView> ReadWork(const GameManager& gm)
{
    const std::string* tag = nullptr;
    if (gm.gp == GamePhase::Play)
        tag = gm.gameType == GameType::Game3 ? &G::Tag::NAIL : &G::Tag::PAPER;
    else if (gm.gp == GamePhase::DrawNail)
        tag = &G::Tag::NAIL;
    if (!tag) return std::nullopt;
    std::optional<WorkView> best;
    float bestArea = 0;
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    for (engine::Collider* collider : engine::Collider::All())
    {
        if (!collider->isActiveAndEnabled() || collider->layer() != G::Layer::PAPER) continue;
        if (!collider->gameObject->CompareTag(*tag)) continue;
        const std::optional<ScreenBox> rect = ScreenRect(collider->bounds());
        if (!rect) continue;
        float cx = std::clamp(rect->min.x, 0.0f, w), cy = std::clamp(rect->min.y, 0.0f, h);
        float dx = std::clamp(rect->max.x, 0.0f, w), dy = std::clamp(rect->max.y, 0.0f, h);
        float area = (dx - cx) * (dy - cy);
        if (area > bestArea)
        {
            bestArea = area;
            best = WorkView{collider->gameObject->name, *rect};
        }
    }
    return best;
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

Json SpotJson(const ScreenSpot& p)
{
    return p ? Numbers({p->x, p->y}) : Json();
}

Json BoxJson(const ScreenBox& box)
{
    return Json::array({Numbers({box.min.x, box.min.y}), Numbers({box.max.x, box.max.y})});
}

Json Names(const std::vector<std::string>& names)
{
    Json out = Json::array();
    Json::array_t& items = out.get_ref<Json::array_t&>();
    items.reserve(names.size());
    for (const std::string& n : names)
        items.emplace_back(n);
    return out;
}
} // namespace

namespace
{
// The level controller, once it has started (its touch dispatcher is made at start).
GameManager* StartedGameManager()
{
    GameManager* gm = engine::GameObject::FindObjectOfType<GameManager>();
    return gm && gm->userInput ? gm : nullptr;
}
} // namespace

void ReadNames(GameView& view)
{
    view.visible = VisibleNames(StartedGameManager());
    view.pressable = PressableNames();
    viewTargets.reset();
}

GameView ReadGameView(bool touchPoints, bool names)
{
    viewCamera = engine::Camera::main();
    if (viewCamera) cameraView = viewCamera->CurrentView();
    viewTargets.reset();
    GameView v;
    v.scene = engine::SceneManager::ActiveSceneName();
    v.money = G::dc.GetMoney();
    v.frame = engine::Time::frameCount;
    v.time = engine::Time::time;
    v.width = engine::Screen::width;
    v.height = engine::Screen::height;
    v.advert = engine::kits::LocalAdvertisingKit::Get().Overlay().showing();
    // A level controller that has not started yet (a scene loaded at the end of the last frame) has set
    // nothing up: the screen still shows the last frame, so the level is reported once it has started.
    GameManager* gm = StartedGameManager();
    if (gm) v.level = LevelView{gm->gp, gm->gameType, gm->curLevel, gm->curDay, gm->colorRatio, gm->rewardMoney};

    const Pen* pen = gm && gm->player ? gm->player->pen.Get() : nullptr;
    if (pen) v.pen = ReadPen(*pen);
    DyeManager* dyes = engine::GameObject::FindObjectOfType<DyeManager>();
    DumpDyeManager* pouring = engine::GameObject::FindObjectOfType<DumpDyeManager>();
    if (dyes)
    {
        v.target = dyes->AimColor();
        v.pots = ReadPots(*dyes, touchPoints && gm && gm->gp == GamePhase::Play);
        // How close the colour being made is to the target: the bottle's mix while pouring, the pen's
        // blend otherwise (in DrawNail the pen holds the mix).
        const bool mixing = gm && gm->gp == GamePhase::Dump && pouring && pouring->emptyBottleDumpDye;
        if (mixing)
            v.progress = dyes->CalculateColorProgress(pouring->emptyBottleDumpDye->color);
        else if (pen)
            v.progress = dyes->CalculateColorProgress(pen->blendColor); // what the dips make
    }
    if (pouring)
    {
        const bool pouringNow = touchPoints && gm && gm->gp == GamePhase::Dump;
        v.pouring = true;
        v.cups = ReadCups(*pouring, pouringNow);
        if (pouring->emptyBottle && pouring->emptyBottleDumpDye)
        {
            BottleView& bottle = v.bottle.emplace();
            bottle.color = pouring->emptyBottleDumpDye->color;
            bottle.height = pouring->emptyBottleDemo ? pouring->emptyBottleDemo->height : 0.0f;
            bottle.screen = OnScreen(pouring->emptyBottle->position());
            if (pouringNow) bottle.touch = TouchPoint(pouring->emptyBottle->gameObject);
        }
    }
    if (gm)
    {
        const PlayUI* hud = gm->playUI.Get();
        // The colour match read-out after a contrast, as the HUD shows it ("58%").
        if (hud && Shown(hud->scale) && hud->progressText) v.readout = LeadingNumber(hud->progressText->text);
        // The pouring bar: the selected cup's share filled so far.
        if (hud && hud->dyeProgressUI && hud->dyeProgressUI->transform->parent() &&
            Shown(hud->dyeProgressUI->transform->parent()->gameObject))
            v.pourBar = hud->dyeProgressUI->fillAmount;
        v.work = ReadWork(*gm);
    }
    if (names)
    {
        v.visible = VisibleNames(gm);
        v.pressable = PressableNames();
    }
    viewCamera = nullptr;
    viewTargets.reset();
    return v;
}

Json GameViewJson(const GameView& v)
{
    Json s = Json::object();
    s["scene"] = v.scene;
    s["money"] = v.money;
    s["frame"] = v.frame;
    s["time"] = v.time;
    s["screenSize"] = Json::array({v.width, v.height});
    s["advert"] = v.advert;
    if (v.level)
    {
        s["phase"] = PhaseName(v.level->phase);
        s["gameType"] = TypeName(v.level->gameType);
        s["level"] = v.level->level;
        s["day"] = v.level->day;
        s["colorRatio"] = v.level->colorRatio;
        s["rewardMoney"] = v.level->rewardMoney;
    }
    if (v.pen)
    {
        Json& p = s["pen"] = Json::object();
        p["blendColor"] = ColorJson(v.pen->blendColor);
        p["isDye"] = v.pen->isDye;
        p["dips"] = v.pen->dips;
        p["nailShare"] = v.pen->nailShare;
        p["screen"] = SpotJson(v.pen->screen);
    }
    if (v.target)
    {
        s["target"] = ColorJson(*v.target);
        Json& pots = s["pots"] = Json::array();
        for (const PotView& pot : v.pots)
        {
            // Members set one by one: an initializer list would build a two-element array for each first.
            Json& p = pots.emplace_back(Json::object());
            p["color"] = ColorJson(pot.color);
            p["count"] = pot.count;
            p["needCount"] = pot.needCount;
            p["screen"] = SpotJson(pot.screen);
            p["touch"] = SpotJson(pot.touch);
            p["shown"] = pot.shown;
            if (pot.tip) p["tip"] = *pot.tip;
        }
    }
    if (v.progress) s["progress"] = *v.progress;
    if (v.pouring)
    {
        Json& cups = s["cups"] = Json::array();
        for (const CupView& cup : v.cups)
        {
            Json& c = cups.emplace_back(Json::object());
            c["color"] = ColorJson(cup.color);
            c["curHeight"] = cup.curHeight;
            c["aimHeight"] = cup.aimHeight;
            c["selected"] = cup.selected;
            c["screen"] = SpotJson(cup.screen);
            c["touch"] = SpotJson(cup.touch);
        }
        if (v.bottle)
        {
            Json& bottle = s["bottle"] = Json::object();
            bottle["color"] = ColorJson(v.bottle->color);
            bottle["height"] = v.bottle->height;
            bottle["screen"] = SpotJson(v.bottle->screen);
            bottle["touch"] = SpotJson(v.bottle->touch);
        }
    }
    if (v.readout) s["readout"] = *v.readout;
    if (v.pourBar) s["pourBar"] = *v.pourBar;
    if (v.work) s["work"] = Json{{"name", v.work->name}, {"screen", BoxJson(v.work->screen)}};
    s["visible"] = Names(v.visible);
    s["pressable"] = Names(v.pressable);
    return s;
}

} // namespace salon
