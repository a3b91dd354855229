/*
 * Dresses the stage for a level and moves the painted work between its painting pose and its
 * judging pose. InitSceneModel needs the game type already set on the GameManager, because that
 * type picks the stage model here and the branch in the later moves. ContarstColor hides the pen's
 * first child, takes the score and tweens the work into view, and the HUD's count-up starts when
 * that move completes. ContinueDraw undoes this and brings the work back for more painting. The
 * helpers look up the manager, pen and HUD on each call and tolerate their absence.
 */
#include "game/flow/GameSceneManager.h"

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/GameManager.h"
#include "game/painting/DyeManager.h"
#include "game/painting/Pen.h"
#include "game/painting/Player.h"
#include "game/scenes/Layout.h"
#include "game/ui/PlayUI.h"

namespace salon
{

namespace
{
Pen* CurrentPen()
{
    GameManager* gm = GameManager::Instance();
    return gm && gm->player ? gm->player->pen.Get() : nullptr;
}

PlayUI* Hud()
{
    GameManager* gm = GameManager::Instance();
    return gm ? gm->playUI.Get() : nullptr;
}

// Null when there is no pen or it has no children; SetActive below accepts that, so callers need
// no check.
engine::GameObject* PenFirstChild()
{
    Pen* pen = CurrentPen();
    if (!pen || pen->transform->childCount() == 0) return nullptr;
    return pen->transform->GetChild(0)->gameObject;
}

// The score of what the pen laid down against the level's target, 0..100.
float ColorProgress()
{
    Pen* pen = CurrentPen();
    DyeManager* pots = DyeManager::Instance();
    if (!pen || !pots) return 0.0f;
    return pots->CalculateColorProgress(pen->drawColorList);
}

void StartProgressCountUp(float progress)
{
    if (PlayUI* ui = Hud()) ui->StartCoroutine(ui->ProgressTextValueAnimation(progress));
}

void SetAimNailImage(bool shown)
{
    if (PlayUI* ui = Hud()) ui->SetAimNailImage(shown);
}

void SetTipsButton(bool shown)
{
    if (PlayUI* ui = Hud()) ui->SetTipsButton(shown);
}

void SetActive(engine::GameObject* object, bool active)
{
    if (object) object->SetActive(active);
}

// Without a manager this gives Normal, which takes the default branches below.
GameType CurrentGameType()
{
    GameManager* gm = GameManager::Instance();
    return gm ? gm->gameType : GameType::Normal;
}
} // namespace

void GameSceneManager::Awake()
{
    if (testSceneModel) engine::GameObject::Destroy(testSceneModel.Get());
}

// Remembers where the paper rests before any judging move, since ContinueDraw sends it back to
// this point.
void GameSceneManager::Start()
{
    if (contrastPaper) paperOriginPoint = contrastPaper->transform->localPosition;
}

void GameSceneManager::InitSceneModel(LevelData levelData)
{
    for (auto& model : scene)
        SetActive(model, false);
    // The enum's number is the index into `scene`, so the order of the models must follow
    // GameType. All models were switched off first, leaving at most one showing.
    const int type = static_cast<int>(CurrentGameType());
    if (type >= 0 && type < static_cast<int>(scene.size()))
        SetActive(scene[static_cast<size_t>(type)], true);
    else
        engine::Log::Error("stage", "no stage model for game type {} ({} models)", type, scene.size());

    // skyIndex counts from 1 and must fit both colour lists: 3 reads entry 2, while 0 or a number
    // past the shorter list is logged and reads entry 0.
    size_t index = 0;
    if (levelData.skyIndex >= 1 && levelData.skyIndex <= static_cast<int>(skyTop.size()) &&
        levelData.skyIndex <= static_cast<int>(skyButtom.size()))
        index = static_cast<size_t>(levelData.skyIndex - 1);
    else
        engine::Log::Error("stage", "level {}: skyIndex {} is outside 1..{}; using sky 1", levelData.id,
                           levelData.skyIndex, skyTop.size());
    // The fallback to entry 0 still needs an entry to exist in each list.
    if (skyTop.empty() || skyButtom.empty()) return;

    std::shared_ptr<engine::Material> cloth = rablecloth ? rablecloth->material(0) : nullptr;
    // A colour that does not parse leaves the previous value, as the rule has it: white, then the top.
    engine::Color c = engine::Color::white();
    engine::Color::TryParseHtmlString(skyTop[index], c);
    if (sky) sky->SetColor("_Top", c);
    if (cloth) cloth->SetColor("_Top", c);
    engine::Color::TryParseHtmlString(skyButtom[index], c);
    if (sky) sky->SetColor("_Bottom", c);
    if (cloth) cloth->SetColor("_Bottom", c);
}

void GameSceneManager::ContarstColor()
{
    SetActive(PenFirstChild(), false);
    // Scored once, before anything moves; the callbacks capture this value, so the count-up shows
    // the score as it was on entry.
    float p = ColorProgress();
    switch (CurrentGameType())
    {
    case GameType::Game2:
        if (!contrastPaper2) return;
        engine::Tweens::LocalMove(contrastPaper2->transform, layout::PAGE_JUDGE_LOCAL_POS, 1.0f)
            .OnComplete([p] { StartProgressCountUp(p); });
        engine::Tweens::Scale(contrastPaper2->transform, 0.6f, 1.0f);
        // The target comes along to sit beside the judged page.
        if (targetSwatch) engine::Tweens::LocalMove(targetSwatch->transform, layout::GAME2_SWATCH_JUDGE_POS, 1.0f);
        return;
    case GameType::Game3:
        if (GameManager* gm = GameManager::Instance()) gm->colorRatio = p;
        if (finger3)
        {
            // The 0.6 s move from Game3Init may still be running. Left alive, it would compete for
            // the position, and its completion would zero the judging rotation set below and show
            // the tips button.
            engine::KillTweens(finger3->transform);
            engine::Tweens::Move(finger3->transform, layout::FINGER3_JUDGE_POS, 0.5f);
            finger3->transform->SetEulerAngles(layout::FINGER3_JUDGE_ROT);
        }
        // The count-up hangs on this object's move, not on the hand's, though both take 0.5 s.
        if (finger3_draw)
            engine::Tweens::Move(finger3_draw->transform, layout::FINGER3_DRAW_JUDGE_POS, 0.5f)
                .OnComplete([p] { StartProgressCountUp(p); });
        SetAimNailImage(false);
        return;
    default:
        if (contrastPaper)
        {
            engine::Tweens::LocalMove(contrastPaper->transform, layout::PAPER_JUDGE_LOCAL_POS, 1.0f)
                .OnComplete([p] { StartProgressCountUp(p); });
            engine::Tweens::LocalRotate(contrastPaper->transform, engine::Vec3::zero, 1.0f);
            engine::Tweens::Scale(contrastPaper->transform, layout::PAPER_JUDGE_SCALE, 1.0f);
        }
        if (finger) engine::Tweens::LocalMove(finger->transform, layout::FINGER_JUDGE_LOCAL_POS, 1.0f);
        return;
    }
}

void GameSceneManager::ContinueDraw()
{
    SetActive(PenFirstChild(), true);
    switch (CurrentGameType())
    {
    case GameType::Game2:
        if (!contrastPaper2) return;
        engine::Tweens::LocalMove(contrastPaper2->transform, layout::PAGE_POS, 1.0f);
        engine::Tweens::Scale(contrastPaper2->transform, 1.0f, 1.0f);
        if (targetSwatch) engine::Tweens::LocalMove(targetSwatch->transform, layout::GAME2_SWATCH_POS, 1.0f);
        return;
    // The return shares the presenting move, which also brings back the aim image and, on arrival,
    // the tips button.
    case GameType::Game3:
        Game3Init();
        return;
    default:
        if (contrastPaper)
        {
            engine::Tweens::LocalMove(contrastPaper->transform, paperOriginPoint, 1.0f);
            engine::Tweens::LocalRotate(contrastPaper->transform, engine::Vec3::zero, 1.0f);
        }
        if (finger) engine::Tweens::LocalMove(finger->transform, layout::FINGER_LOCAL_POS, 1.0f);
        if (contrastPaper) engine::Tweens::Scale(contrastPaper->transform, 1.0f, 1.0f);
        return;
    }
}

void GameSceneManager::Game3Init()
{
    SetActive(finger3_draw, true);
    SetAimNailImage(true);
    if (finger3)
    {
        // The callback holds its own reference and tests it again, as the hand may be gone when
        // the move ends 0.6 s later.
        engine::Ref<engine::GameObject> hand = finger3;
        engine::Tweens::Move(finger3->transform, layout::FINGER3_POS, 0.6f)
            .OnComplete(
                [hand]
                {
                    if (hand) hand->transform->SetEulerAngles(engine::Vec3::zero);
                    SetTipsButton(true);
                });
    }
    if (finger3_draw)
    {
        // Starts 0.2 s after the hand: the turn ends at 0.5 s and the move at 0.8 s, so this piece
        // settles 0.2 s after the hand arrives.
        engine::Tweens::Move(finger3_draw->transform, layout::FINGER3_DRAW_PRESENT_POS, 0.6f).SetDelay(0.2f);
        engine::Tweens::Rotate(finger3_draw->transform, engine::Vec3::zero, 0.3f).SetDelay(0.2f);
    }
}

} // namespace salon
