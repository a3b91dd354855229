/*
 * Drives one level from scene load to the reload that starts the next. Set-up picks the level's
 * data from the stored level number, arranges the scene for its game type and waits in the Prepare
 * phase. The start press enters Play, and button handlers then move the phase on to judging,
 * pouring, nail painting or the end. The phase decides whether touches are read. Because a reload
 * builds the scene again, whatever must reach the next level, such as its number or the result
 * flag, goes through the stored settings.
 */
#include "game/flow/GameManager.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Models.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/anim/Animator.h"
#include "engine/kits/Haptics.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/SDKManager.h"
#include "game/core/G.h"
#include "game/core/Lin.h"
#include "game/effects/AudioManager.h"
#include "game/flow/CameraManager.h"
#include "game/flow/FlyCoin.h"
#include "game/flow/GM.h"
#include "game/flow/GameSceneManager.h"
#include "game/flow/UserInput.h"
#include "game/painting/DumpDyeManager.h"
#include "game/painting/Dye.h"
#include "game/painting/DyeManager.h"
#include "game/painting/Pen.h"
#include "game/painting/Player.h"
#include "game/painting/RockerPanel.h"
#include "game/scenes/Layout.h"
#include "game/scenes/Scenes.h"
#include "game/ui/PlayUI.h"
#include "game/ui/ResultUI.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/ShareUI.h"
#include "game/ui/ToastManager.h"
#include "game/ui/UIAnimation.h"
#include "game/unlock/UnlockManager.h"
#include "game/unlock/UnlockPlane.h"

#include <fmt/format.h>
#include <limits>
#include <string>

namespace salon
{

namespace
{
const std::string RESULT_KEY = "result";
const std::string UNLOCK_NAIL_KEY = "unlock_nail";
const std::string UNREADABLE_SAVE_TOAST = "Saved progress unreadable: not saving";
bool toldUnreadableSave = false; // the toast shows at the first level of a run, not at every reload

// The flag is written by ResultButton and survives one reload. Start and GameStartClick both test
// it, so it must stay set until GameStartClick has returned.
bool StoredResultStart()
{
    return engine::Settings::GetInt(RESULT_KEY, 0) == 1;
}

void SetActive(engine::GameObject* object, bool active)
{
    if (object) object->SetActive(active);
}

// Screen point (px) of a world point through the main camera; the origin when there is no camera.
engine::Vector3 ScreenPoint(engine::Vector3 world)
{
    engine::Camera* camera = engine::Camera::main();
    if (!camera)
    {
        engine::Log::Error("flow", "no main camera to place a screen marker");
        return engine::Vector3(0, 0, 0);
    }
    return camera->WorldToScreenPoint(world);
}

Pen* PenOf(GameManager& gm)
{
    return gm.player ? gm.player->pen.Get() : nullptr;
}

engine::Transform* PenTransform(GameManager& gm)
{
    Pen* pen = PenOf(gm);
    return pen ? pen->transform : nullptr;
}

// The first child is the pen's visible model. Hiding it instead of the pen keeps the pen's own
// transform available for tweens and placement.
engine::GameObject* PenFirstChild(GameManager& gm)
{
    engine::Transform* pen = PenTransform(gm);
    if (!pen || pen->childCount() == 0) return nullptr;
    return pen->GetChild(0)->gameObject;
}

// Sounds play only when the surviving audio manager exists.
AudioManager* Audio()
{
    return AudioManager::instance.Get();
}

void Tap()
{
    if (AudioManager* audio = Audio()) audio->Tap();
}

// Places a HUD element (screen px under the canvas) at the screen point of a world point.
void PlaceAtScreenPoint(engine::Component* element, engine::Vector3 world)
{
    // The world point is projected with the camera as it stands now, so the camera has to be in
    // its final place before the call; the element does not follow later moves.
    if (!element) return;
    engine::Vector3 screen = ScreenPoint(world);
    element->transform->SetPosition(engine::Vector3(screen.x, screen.y, 0));
}
} // namespace

// --- Set-up ---------------------------------------------------------------------------------------------

void GameManager::Awake()
{
    // First in the scene: everything after reads the configuration and the player's items. A document that
    // cannot be played shows its reasons instead of a level (the store then writes nothing).
    if (!G::dc.Load()) engine::SceneManager::LoadScene(scenes::DATA_ERROR_SCENE);
}

// Returns a copy, so the level being played can be changed without touching the configuration.
// Designed levels are found by number; later ones reuse the data of a designed level.
LevelData GameManager::PickLevelData(int level) const
{
    const GameData& gd = G::dc.gd;
    LevelData* found = nullptr;
    if (Lin::CheckDictionary(gd.levelDict, level, found) && found) return *found;

    // Past the designed levels: replay five levels around the start of the last day.
    const std::vector<int>& day = gd.userControl.day;
    const int n = static_cast<int>(gd.levels.size());
    // Tested before the modulo below, which would divide by zero on an empty list.
    if (n == 0)
    {
        engine::Log::Error("flow", "the configuration has no levels; level {} cannot be set up", level);
        return GameData::FakeLevelData(level);
    }
    // The second-last day entry is the last level of the day before, and it serves as a 1-based
    // level number. With fewer than two entries the replay covers the first five levels.
    const int loopStart = day.size() >= 2 ? day[day.size() - 2] : 1;
    // With 30 levels and a day table ending in 20, 25, level 33 gives 33 % 30 = 3 and 3 % 5 = 3,
    // so the position is 20 + 3 - 1 = 22. The five possible positions are then 19 to 23.
    const int k = (level % n) % 5;
    int position = loopStart + k - 1;
    if (position < 0 || position >= n)
    {
        engine::Log::Error("flow", "replay position {} for level {} is outside the {} levels; using the last", position,
                           level, n);
        // A day table that reaches beyond the level list, or a very short list, can push the
        // position out of range; the last level is then used, and it exists because n is above 0
        // here.
        position = n - 1;
    }
    engine::Log::Info("flow", "level {} replays the level at position {} (id {})", level, position,
                      gd.levels[static_cast<size_t>(position)].id);
    return gd.levels[static_cast<size_t>(position)];
}

// Order matters here: the level number selects the data, the data gives the game type, and the
// type decides the camera placement and the extra Game3 set-up. Start calls this before it
// refreshes the UI or enters Prepare.
void GameManager::InitGameData()
{
    curLevel = engine::Settings::GetInt(G::LEVEL, 1);
    if (curLevel < 1)
    {
        engine::Log::Error("flow", "stored level {} is below 1; playing level 1", curLevel);
        curLevel = 1;
    }
    // For replayed levels the data's id differs from curLevel. Progress, rewards and reports use
    // curLevel; the data just describes what to paint.
    curLevelData = PickLevelData(curLevel);

    // The range is tested before the cast, because the switches below and in DumpDye handle just
    // the five named types.
    if (curLevelData.gameType >= 0 && curLevelData.gameType < GAME_TYPE_COUNT)
        gameType = static_cast<GameType>(curLevelData.gameType);
    else
    {
        engine::Log::Error("flow", "level {}: gameType {} is outside 0..4; playing it as Normal", curLevelData.id,
                           curLevelData.gameType);
        gameType = GameType::Normal;
    }

    if (DyeManager* pots = engine::GameObject::FindObjectOfType<DyeManager>()) pots->InitDyeManager(curLevelData);

    if (GameSceneManager* stage = GameSceneManager::Instance()) stage->InitSceneModel(curLevelData);

    // Day i holds the levels after day[i - 1] up to day[i]; past the table, the last day goes on.
    const std::vector<int>& day = G::dc.gd.userControl.day;
    // With days 0, 3, 7, level 5 passes over 3 and stops at 7, so curDay is 2. Level 9 finds no
    // entry and curDay becomes 3, the table's size. A table with fewer than two entries leaves
    // curDay as it was.
    for (size_t i = 1; i < day.size(); i++)
    {
        if (day[i] >= curLevel)
        {
            curDay = static_cast<int>(i);
            break;
        }
        if (i == day.size() - 1) curDay = static_cast<int>(day.size());
    }

    CameraManager* cameraManager = CameraManager::Instance();
    engine::Transform* root = cameraManager ? cameraManager->cameraRoot.Get() : nullptr;
    switch (gameType)
    {
    // Pouring levels begin at the pouring view, so the later DumpDye move covers no distance and
    // can be short.
    case GameType::Game4:
        if (root)
        {
            root->SetPosition(layout::POUR_VIEW_POS);
            root->SetLocalEulerAngles(layout::POUR_VIEW_ROT);
        }
        break;
    case GameType::Game3:
    {
        // The camera goes to the overview before the customer's marker is placed, since the
        // marker's screen point is projected through it.
        if (root)
        {
            root->SetPosition(layout::GAME3_OVERVIEW_POS);
            root->SetLocalEulerAngles(layout::GAME3_OVERVIEW_ROT);
        }
        if (DyeManager* pots = DyeManager::Instance()) pots->HideDye(0);
        if (characters.empty())
            engine::Log::Error("flow", "level {}: the scene has no characters; no customer is shown", curLevel);
        else
        {
            // The empty case is handled above because the index is drawn from the number of
            // characters. One customer is picked at random at each load and then switched on.
            character = characters[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(characters.size())))];
            if (character)
            {
                character->gameObject->SetActive(true);
                characterAniamtor = character->gameObject->GetComponentInChildren<engine::Animator>(true);
                // Marker over her head: (up * 1.06 + right * 0.07) * 16 above her position.
                engine::Vector3 marker =
                    character->position() + (engine::Vec3::up * 1.06f + engine::Vec3::right * 0.07f) * 16.0f;
                // The offset comes to 16.96 up and 1.12 to the right in world units, and is turned
                // into a screen position once.
                if (playUI) PlaceAtScreenPoint(playUI->startAimRawImage.Get(), marker);
            }
        }
        if (game3HandAnimator) game3HandAnimator->Play("hold_2");
        if (playUI) playUI->InitDayProgreeUI();
        const GameData& gd = G::dc.gd;
        // Nail shape 1 is used until another has been stored. An unknown id clears nailMesh, and
        // the loop below is then skipped, so the filters keep the meshes the scene gave them.
        const int nailId = engine::Settings::GetInt(UNLOCK_NAIL_KEY, 1);
        FingerNailData* shape = nullptr;
        if (Lin::CheckDictionary(gd.fingerNailDatasDict, nailId, shape) && shape)
            nailMesh = engine::Models::LoadMesh("Model/" + shape->mashName);
        else
            nailMesh = nullptr;
        if (nailMesh)
            for (auto& filter : nailMeshFilters)
            {
                if (!filter) continue;
                filter->mesh = nailMesh;
                // The collider gets the same mesh as the filter, so hits on the nail agree with
                // the shape that is drawn.
                if (auto* collider = filter->gameObject->GetComponent<engine::MeshCollider>())
                    collider->sharedMesh = nailMesh;
            }
        break;
    }
    case GameType::Game2:
        if (root)
        {
            root->SetPosition(layout::GAME2_VIEW_POS);
            root->SetLocalEulerAngles(layout::GAME2_VIEW_ROT);
        }
        break;
    case GameType::Normal:
    case GameType::Game1:
        break; // the scene's own placement: the painting view
    }

    if (playUI && playUI->unlockPlane) playUI->unlockPlane->InitUnlockData(curLevel);
}

// Level data comes first because the UI calls and the result replay below depend on curLevel and
// gameType. Prepare is set before the stored result is handled, since GameStartClick moves the
// phase on to Play and must not be overwritten.
void GameManager::Start()
{
    InitGameData();
    if (playUI)
    {
        playUI->UpdateUI(curLevel);
        playUI->GameStartUI();
    }
    // The store left saved data it could not read alone and will not save over it: the player must know.
    if (!toldUnreadableSave && !engine::Settings::ReadProblem().empty())
    {
        toldUnreadableSave = true;
        ToastManager::Show(UNREADABLE_SAVE_TOAST, 4.0f);
    }

    // UserInput reports touches through these four callbacks, but it does so only when Update
    // calls it, so creating it here starts nothing yet.
    userInput = std::make_shared<UserInput>(
        [this](engine::Vector2 p) { ControlStart(p); }, [this](engine::Vector2 p) { ControlMove(p); },
        [this](engine::Vector2 p) { ControlStationary(p); }, [this](engine::Vector2 p) { ControlEnd(p); });
    gp = GamePhase::Prepare;

    const std::vector<int>& money = G::dc.gd.userControl.money;
    // Both entries are needed as the bounds of the random reward. With fewer, rewardMoney keeps
    // the value it had.
    if (money.size() >= 2)
        rewardMoney = engine::Random::Range(money[0], money[1]);
    else
        engine::Log::Error("flow", "userControl.money needs 2 entries, has {}; the level pays no reward", money.size());

    // The flag skips the start screen: the level starts as if the button had been pressed, and the
    // entry animation is then replaced by its end state.
    if (StoredResultStart())
    {
        GameStartClick();
        // A Game4 level is already on its way to the pouring view: stopping that move would leave the
        // pouring line and tip hidden, so only the painting types are put in the play view.
        CameraManager* cameraManager = CameraManager::Instance();
        engine::Transform* root = cameraManager ? cameraManager->cameraRoot.Get() : nullptr;
        if (root && gameType != GameType::Game4)
        {
            // GameStartClick has just started the Game3 rotation. It has to be stopped, or it
            // would keep turning the camera after the direct placement.
            engine::KillTweens(root);
            root->SetPosition(layout::GAME3_PAINT_VIEW_POS);
            root->SetEulerAngles(layout::GAME3_PAINT_VIEW_ROT);
        }
        if (GameSceneManager* stage = GameSceneManager::Instance(); stage && stage->rablecloth)
        {
            // The growing animation is removed before the final scale is set, since it would
            // otherwise go on changing the scale of the cloth.
            if (auto* grow = stage->rablecloth->gameObject->GetComponent<UIAnimation>())
                engine::GameObject::Destroy(grow);
            stage->rablecloth->transform->localScale = engine::Vector3(layout::RABLECLOTH_SHOWN_SCALE);
        }
        // Cleared after GameStartClick, which still needs the flag to leave out the camera flight,
        // and cleared at all so that the next load begins normally.
        engine::Settings::SetInt(RESULT_KEY, 0);
        // The stopped rotation would have shown the pen's model when it finished, so that is done
        // here by hand.
        SetActive(PenFirstChild(*this), true);
    }

    if (AudioManager* audio = Audio()) audio->Hello();
}

// Enters Play and starts the entry of the type: pouring levels go straight to DumpDye, which moves
// the phase on to Dump, and Game3 plays its customer scene. The pen's own entry follows for every
// type.
void GameManager::GameStartClick()
{
    if (playUI) playUI->GameStartClick();
    gp = GamePhase::Play;
    float d = 0;
    switch (gameType)
    {
    case GameType::Game4:
        DumpDye();
        break;
    case GameType::Game3:
    {
        // The pen's model stays hidden during the flight and appears when the camera rotation
        // completes.
        SetActive(PenFirstChild(*this), false);
        GameSceneManager* stage = GameSceneManager::Instance();
        if (stage && stage->finger3_draw)
        {
            // The tween can finish after the stage is gone, so the callback holds a Ref and tests
            // it instead of keeping a plain pointer.
            engine::Ref<GameSceneManager> stageRef(stage);
            engine::Tweens::Move(stage->finger3_draw->transform, layout::FINGER3_DRAW_POS, 0.5f)
                .SetDelay(1.0f)
                .OnComplete(
                    [stageRef]
                    {
                        if (stageRef) stageRef->Game3Init();
                    });
        }
        if (DyeManager* pots = DyeManager::Instance()) pots->ShowDye();
        CameraManager* cameraManager = CameraManager::Instance();
        engine::Transform* root = cameraManager ? cameraManager->cameraRoot.Get() : nullptr;
        if (root)
        {
            const engine::Vector3 e = layout::GAME3_PAINT_VIEW_POS;
            // The control point is the exact midpoint, which makes the quadratic curve a straight
            // line at even speed. At parameter 0.25 the weights are 0.5625, 0.375 and 0.0625,
            // which add up to 0.75 of the start and 0.25 of the end.
            const engine::Vector3 m = (root->position() + e) * 0.5f;
            // On a result replay Start places the camera itself. StartCamera runs as a coroutine
            // that KillTweens would not stop, so it must not be started at all.
            if (!StoredResultStart())
                cameraManager->StartCamera(root->position(), m, e, layout::GAME3_FLIGHT_TIME,
                                           layout::GAME3_FLIGHT_DELAY);
            engine::Ref<engine::Transform> rootRef(root);
            engine::Ref<GameManager> self(this);
            // The rotation's delay and length are each one frame longer than the flight's, so it
            // ends shortly after the camera has landed and the pen does not appear during the
            // flight.
            const float dt = engine::Time::deltaTime;
            engine::Tweens::Rotate(root, layout::GAME3_PAINT_VIEW_ROT, dt + layout::GAME3_FLIGHT_TIME)
                .SetDelay(dt + layout::GAME3_FLIGHT_DELAY)
                .SetEase(engine::Ease::InCubic)
                .OnComplete(
                    [rootRef, self]
                    {
                        // Sets the exact final angles, whatever the eased tween ended on.
                        if (rootRef) rootRef->SetEulerAngles(layout::GAME3_PAINT_VIEW_ROT);
                        if (self) SetActive(PenFirstChild(*self), true);
                    });
        }
        if (stage && stage->rablecloth) stage->rablecloth->gameObject->SetActive(true);
        if (characterAniamtor) characterAniamtor->Play("female_Reach out");
        // The pen waits 2 s here while the customer reaches out; with its 0.3 s move it arrives
        // after about 2.3 s. Other types start the pen at once.
        d = 2;
        break;
    }
    default:
        break;
    }

    // The steps that need the pen in place, the paid tips and the hint hand, run from PenArrived
    // when this move completes.
    if (engine::Transform* pen = PenTransform(*this))
    {
        engine::Ref<GameManager> self(this);
        engine::Tweens::Move(pen, layout::PEN_ENTRY_POS, 0.3f)
            .SetDelay(d)
            .OnComplete(
                [self]
                {
                    if (self) self->PenArrived();
                });
    }

    SDKManager::LevelStart(curLevel);
}

// Runs once the pen's entry move is done. It restores paid tips first and then sets up the hint
// hand; the two are independent, and a level can get both.
void GameManager::PenArrived()
{
    // The setting holds a level number and not a yes or no. A stored 4 brings the tips back each
    // time level 4 is loaded and has no effect on level 5.
    if (engine::Settings::GetInt(G::DYE_TIP, 0) == curLevel)
    {
        // The tips of this level are paid for: show them again once the pen has settled.
        engine::Ref<GameManager> self(this);
        if (engine::Transform* pen = PenTransform(*this))
            engine::Tweens::Move(pen, layout::PEN_TIPS_WAIT_POS, 0.5f)
                .OnComplete(
                    [self]
                    {
                        if (self && self->playUI) self->playUI->ShowAndCreateTips();
                    });
    }
    DyeManager* pots = DyeManager::Instance();
    // The first pot is needed for the position below, so an empty list or an empty first entry
    // ends the method without a hint.
    if (!pots || pots->dyes.empty() || !pots->dyes[0])
    {
        engine::Log::Warning("flow", "level {}: no dye pots (dyes[0]) to point the hint hand at; no hint", curLevel);
        return;
    }
    if (!playUI || !playUI->handImage) return;
    // The hand is placed on every level that gets here but is switched on just for levels 1 to 3.
    // The point lies 0.1 world units behind the pot's position along the forward axis.
    PlaceAtScreenPoint(playUI->handImage.Get(), pots->dyes[0]->transform->position() - engine::Vec3::forward * 0.1f);
    if (curLevel <= 3) playUI->handImage->gameObject->SetActive(true);
}

// --- Input ----------------------------------------------------------------------------------------------

void GameManager::Update()
{
    // Touches are read in two phases only, so judging, pouring and the end of the level ignore the
    // painting controls without each handler having to be switched off.
    if ((gp == GamePhase::Play || gp == GamePhase::DrawNail) && userInput) userInput->UserControl();
    // The developers' coin key; the shipped game has none.
    if (GM::debugTools && engine::Input::GetKeyDown(engine::Key::M))
    {
        if (playUI) playUI->TestFlyMoney();
    }
}

void GameManager::ControlStart(engine::Vector2 pos)
{
    mouseDownPos = pos;
    if (playUI && playUI->rockerPanel) playUI->rockerPanel->SetRockerBgPos(pos);
    // The rocker is placed whatever the phase, while the player object is told about the press
    // just in the two painting phases.
    if ((gp == GamePhase::Play || gp == GamePhase::DrawNail) && player) player->ControlStart(pos);
}

void GameManager::ControlMove(engine::Vector2 pos)
{
    // This is the whole offset since the press, not the step since the last call. A press at (100,
    // 100) now at (130, 90) gives (30, -10).
    mouseFromDownToNowPos = pos - mouseDownPos;
    if (playUI && playUI->rockerPanel) playUI->rockerPanel->SetRockerPos(pos);
    if ((gp == GamePhase::Play || gp == GamePhase::DrawNail) && player) player->ControlMove(pos);
    // Stored last, so mouseLastPos still holds the previous point while the player handles this
    // move.
    mouseLastPos = pos;
}

// A finger held still counts as a move with no new distance, so the player object keeps getting
// calls for as long as the touch lasts.
void GameManager::ControlStationary(engine::Vector2 pos)
{
    ControlMove(pos);
}

void GameManager::ControlEnd(engine::Vector2 pos)
{
    // The rocker is hidden before the phase test, so it cannot stay on screen when the phase has
    // changed during the touch.
    if (playUI && playUI->rockerPanel) playUI->rockerPanel->HideRocker();
    if ((gp == GamePhase::Play || gp == GamePhase::DrawNail) && player) player->ControlEnd(pos);
    mouseUpPos = pos;
}

// --- Scoring, pouring, nail painting -------------------------------------------------------------------

void GameManager::ContrastColor()
{
    Tap();
    // Leaving Play stops Update from reading touches while the result is judged. ResultDraw later
    // tests for this phase to learn whether the painting view must be restored first.
    gp = GamePhase::Contrast;
    if (playUI) playUI->SetNextStepButton(false);
    if (GameSceneManager* stage = GameSceneManager::Instance()) stage->ContarstColor();
    // Despite its name, the camera's ContinueDraw is the move to the judging view.
    if (CameraManager* cameraManager = CameraManager::Instance()) cameraManager->ContinueDraw();
    if (DyeManager* pots = DyeManager::Instance()) pots->HideDye(0.1f);
    if (playUI)
    {
        playUI->SetTipsButton(false);
        playUI->HideTips();
    }
    // Both effects are switched off so that an earlier reaction does not remain visible during the
    // new judging.
    SetActive(happyPS, false);
    SetActive(veryHappyPS, false);
}

// Undoes ContrastColor: phase, stage, camera, pots and buttons return to their painting state.
// ResultDraw also uses it before it turns the page in Game2.
void GameManager::ContinueDraw()
{
    Tap();
    gp = GamePhase::Play;
    if (GameSceneManager* stage = GameSceneManager::Instance()) stage->ContinueDraw();
    if (CameraManager* cameraManager = CameraManager::Instance()) cameraManager->PlayerPerformInGameIn();
    if (DyeManager* pots = DyeManager::Instance()) pots->ShowDye();
    if (!playUI) return;
    playUI->ShowTips();
    playUI->SetTipsButton(true);
    // These four belong to the judging screen and would otherwise stay over the painting view.
    playUI->SetProgressUI(false);
    playUI->SetReturnButton(false);
    playUI->SetNextButton(false);
    playUI->SetSkipButton(false);
    // The pen shows the next-step button only at its first painting; a player back from the score
    // must be able to ask for it again.
    Pen* pen = PenOf(*this);
    if (pen && !pen->firstDraw) playUI->SetNextStepButton(true);
}

// The step after judging, which depends on the game type: pouring for Game1 and Game4, the
// customer's reaction for Game3, and the next level for the rest.
void GameManager::DumpDye()
{
    switch (gameType)
    {
    case GameType::Game1:
    case GameType::Game4:
        // In the Dump phase Update reads no painting input. The pouring line and its tip appear
        // later, when the camera's rotation completes.
        gp = GamePhase::Dump;
        if (CameraManager* cameraManager = CameraManager::Instance()) cameraManager->DumpDye();
        if (playUI)
        {
            playUI->SetNextButton(false);
            playUI->SetReturnButton(false);
            playUI->SetProgressUI(false);
        }
        break;
    case GameType::Game3:
        ShowInterstitialVideo("GameEnd_Interstitial");
        if (playUI) playUI->SetShareUI(true);
        if (characterAniamtor)
        {
            // The animator runs at half speed and leaves its idle state before one of the three
            // reactions below is chosen.
            characterAniamtor->speed = 0.5f;
            characterAniamtor->SetBool("Idle", false);
        }
        // Both limits are exclusive: 100 gives the strongest cheer, 99 and 61 the plain happy one,
        // and 60 the sad one.
        if (colorRatio > 99)
            CharacterVaryHappyAnimation();
        else if (colorRatio > 60)
            CharacterHappyAnimation();
        else
            CharacterSadAnimation();
        break;
    case GameType::Normal:
    case GameType::Game2:
        // These types have no further step after judging, so the level is finished here.
        NextLevel();
        break;
    }
}

// Moves from pouring to painting the nail. The phase changes first, so touches are read again
// while the camera and the bottle are still on their way.
void GameManager::DrawNail()
{
    gp = GamePhase::DrawNail;
    if (CameraManager* cameraManager = CameraManager::Instance()) cameraManager->DrawNail();
    DumpDyeManager* pouring = DumpDyeManager::Instance();
    if (pouring && pouring->emptyBottle)
    {
        // The bottle comes to the nail; the pen dips into the mix when it arrives.
        engine::Ref<GameManager> self(this);
        // The bottle is held through a Ref of its own, since both it and this manager can be gone
        // by the time the one-second move ends.
        engine::Ref<engine::Transform> bottle = pouring->emptyBottle;
        engine::Tweens::LocalMove(bottle, layout::BOTTLE_AT_DRAW_NAIL_LOCAL, 1.0f)
            .OnComplete(
                [self, bottle]
                {
                    Pen* pen = self ? PenOf(*self) : nullptr;
                    if (!pen || !bottle) return;
                    pen->PenDye(bottle.Get());
                    auto* renderer = bottle->gameObject->GetComponent<engine::Renderer>();
                    std::shared_ptr<engine::Material> mix = renderer ? renderer->material(0) : nullptr;
                    // The pen takes the colour from the bottle's material, so the nail is painted
                    // with what the player mixed. Without a renderer or material the pen keeps its
                    // colour.
                    if (mix) pen->SetPenMaterialColor(mix->GetColor("_Color"));
                });
        pouring->HideDumpLine();
    }
    if (engine::Transform* pen = PenTransform(*this)) pen->SetPosition(layout::PEN_DRAW_NAIL_POS);
    // The score hid the pen's model (Game1 comes here from the judging view); the nail is painted with it.
    SetActive(PenFirstChild(*this), true);
    if (playUI)
    {
        playUI->SetDumpTipText(false);
        playUI->SetDumpDyeNextStepButton(false); // pressed once: the nail view has its own Finish
        // Shows how the pouring went before any nail is painted. With no pouring manager it counts
        // as not right.
        playUI->ShowEmoji(pouring && pouring->DumpDyeRight(), true);
        // Coverage starts at 0, shown against the same share constant that belongs to the pen.
        playUI->SetNailCoverage(0, Pen::NAIL_RIGHT_SHARE);
    }
}

void GameManager::DrawNailEnd()
{
    if (gp == GamePhase::GameOver) return; // a second press: the level is already judged
    Pen* pen = PenOf(*this);
    // Without a pen the result is a loss, because there is nothing to confirm the painting.
    const bool v = pen && pen->DrawNailRight();
    // The 2.5 s leave time for the emoji below before the settlement panel opens.
    GameEnd(v, 2.5f);
    if (playUI)
    {
        playUI->ShowEmoji(v, true);
        playUI->SetNailCoverageUI(false);
    }
}

void GameManager::GameEnd(bool isVictory, float time)
{
    // The phase works as a latch: the first call decides between victory and failure, and later
    // calls cannot queue a second panel.
    if (gp == GamePhase::GameOver) return;
    gp = GamePhase::GameOver;
    if (isVictory)
        Invoke(&GameManager::VictoryGame, time);
    else
        Invoke(&GameManager::FailGame, time);
}

void GameManager::VictoryGame()
{
    if (playUI) playUI->ShowSettlementPanel(true);
}

void GameManager::FailGame()
{
    if (playUI) playUI->ShowSettlementPanel(false);
}

// Sets just the phase and opens no panel. A later GameEnd then returns at once, so a caller that
// wants the settlement must use GameEnd instead.
void GameManager::GameOver()
{
    gp = GamePhase::GameOver;
}

// Draws the level again. Game2 turns to a fresh page within the running scene; other types show an
// interstitial and reload everything.
void GameManager::ResultDraw()
{
    if (gameType != GameType::Game2)
    {
        ShowInterstitialVideo("Result_Interstitial");
        ReloadLevel();
        return;
    }
    // Already in the painting view, the page turns about one frame later. Coming from judging, the
    // wait is 1 s, the length of the camera's move back.
    float delay = engine::Time::deltaTime;
    if (gp == GamePhase::Contrast)
    {
        if (GameSceneManager* stage = GameSceneManager::Instance())
        {
            // Running moves of the paper and the swatch are stopped first, so they cannot work
            // against the positions ContinueDraw is about to restore.
            if (stage->contrastPaper2) engine::KillTweens(stage->contrastPaper2->transform);
            if (stage->targetSwatch) engine::KillTweens(stage->targetSwatch->transform);
        }
        ContinueDraw();
        delay = 1.0f;
    }
    if (Pen* pen = PenOf(*this))
    {
        // A fresh page: the pen holds no colour.
        pen->isDye = false;
        pen->isDraw = false;
        pen->firstDraw = true;
        pen->dyePenColor = engine::Color::white();
    }
    Invoke(&GameManager::TurnPages, delay);
}

void GameManager::TurnPages()
{
    if (GameSceneManager* stage = GameSceneManager::Instance())
    {
        // The two sheets lie 0.001 apart in height, the second one higher, so their surfaces do
        // not coincide.
        if (stage->contrastPaper2) stage->contrastPaper2->transform->SetPosition(engine::Vector3(0, -0.02f, 0));
        if (stage->contrastPaper2_2) stage->contrastPaper2_2->transform->SetPosition(engine::Vector3(0, -0.019f, 0));
    }
    if (paper) paper->Play("Bend"); // its end event resets the page (Bind)
}

void GameManager::ResultButton()
{
    // This stores the request and nothing more; it takes effect at the next scene load, when Start
    // finds the flag and goes directly to painting.
    engine::Settings::SetInt(RESULT_KEY, 1);
}

void GameManager::SkipButton()
{
    // The pending action outlives the scene: it reaches this level only while it is loaded.
    engine::Ref<GameManager> self(this);
    AdsManager::RequestReward("Skip_Reward",
                              [self]
                              {
                                  GameManager* gm = self.Get();
                                  if (!gm) return;
                                  // A skipped level gets full marks. A ratio of 100 is also above
                                  // the limit of 99 that DumpDye uses for the strongest reaction.
                                  gm->colorRatio = 100;
                                  if (gm->playUI) gm->playUI->SetShareUI(true);
                                  SDKManager::LogRewardAd(std::to_string(gm->curLevel), "Skip_Reward");
                              });
}

// --- Progress and money ---------------------------------------------------------------------------------

void GameManager::CloseStepPanels()
{
    // The panels are closed from one place, so the caller need not know which of them the previous
    // step left open.
    if (!playUI) return;
    if (playUI->share) playUI->share->gameObject->SetActive(false);
    if (playUI->unlockPlane) playUI->unlockPlane->HideUnlockPlane();
    SetActive(playUI->profitUI, false);
}

// Advances one step per press: unlock panel, day reward, next level. On the last level of a day
// with something left to unlock, it takes three presses; steps that do not apply are passed over
// in the same call.
void GameManager::ShareNoThankNextProcess()
{
    // Each step's panel replaces the one before: a panel left open would cover the next with its
    // full-screen backdrop and take its presses.
    CloseStepPanels();
    const bool allUnlocked = UnlockManager::IsAllUnlock(curLevel);
    if (!isShowUnlock && !allUnlocked)
    {
        Tap();
        // Marks the step as shown, so the next press goes on to the day check even if the player
        // unlocked nothing.
        isShowUnlock = true;
        if (playUI && playUI->unlockPlane) playUI->unlockPlane->ShowUnlockPlane();
        return;
    }
    if (!isShowDay)
    {
        // Set before the search, so the day table is looked through once per level whether or not
        // a reward is found.
        isShowDay = true;
        const UserControl& control = G::dc.gd.userControl;
        for (size_t i = 0; i < control.day.size(); i++)
        {
            // Pays when the level is the last of its day. Level 1 is left out even when the table
            // contains it.
            if (curLevel == control.day[i] && curLevel != 1)
            {
                // Rewards are matched to days by index, so a shorter reward list must be caught
                // before it is read. The break leads on to the next level without a reward.
                if (i >= control.dayReward.size())
                {
                    engine::Log::Error("flow", "userControl.dayReward has no entry {} for day end {}; no day reward", i,
                                       curLevel);
                    break;
                }
                Tap();
                dayReward = control.dayReward[i];
                if (playUI)
                {
                    SetActive(playUI->profitUI, true);
                    if (playUI->dayRewardText) playUI->dayRewardText->text = fmt::format("+{}", dayReward);
                }
                // Stops here to leave the panel open; the next press finds both flags set and goes
                // to NextLevel.
                return;
            }
        }
    }
    NextLevel();
}

void GameManager::NextLevel()
{
    // Two presses before the reload would report the level complete twice.
    if (leavingLevel) return;
    // The flag is not reset here, because the reload replaces this object with a new one.
    leavingLevel = true;
    Tap();
    // AddLevel changes the stored number but not curLevel, so the report on the next line still
    // names the level just finished.
    AddLevel();
    SDKManager::LevelComplete(curLevel);
    ReloadLevel();
}

void GameManager::AddLevel()
{
    // At the largest int the level stays where it is, since adding 1 would overflow.
    const int next = curLevel < std::numeric_limits<int>::max() ? curLevel + 1 : curLevel;
    engine::Settings::SetInt(G::LEVEL, next);
    // On disk before the next level shows: a stop during the reload must not replay this one.
    engine::Settings::Save();
}

void GameManager::ReloadLevel()
{
    // The new scene's Start reads the stored level number, so a change of level must be stored
    // before this call.
    engine::SceneManager::ReloadActiveScene();
}

void GameManager::AddMoney(int amount)
{
    G::dc.AddMoney(amount);
    // Saved before the display is refreshed, so the amount shown has already been handed to the
    // store.
    G::dc.Save();
    if (playUI) playUI->UpdateUI(curLevel);
}

// Stores the next level before paying, so one save holds both and a stop afterwards cannot lead to
// the same reward again. Since curLevel does not change, a later AddLevel writes the same number:
// level 7 stores 8 both times.
void GameManager::PayLevelReward(int amount)
{
    const int next = curLevel < std::numeric_limits<int>::max() ? curLevel + 1 : curLevel;
    engine::Settings::SetInt(G::LEVEL, next);
    AddMoney(amount); // its save writes the level with the money
}

void GameManager::ShowInterstitialVideo(std::string placement)
{
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialVideo(placement);
    SDKManager::LogInterstitial(std::to_string(curLevel), placement);
}

// Pays the amount without touching the level; FlyLevelReward runs the same flight but also stores
// the next level with the money.
void GameManager::FlyCoins(int amount, int count, engine::Vector3 startPos, std::function<void()> action)
{
    engine::kits::Haptics::Pulse(0.5f);
    StartCoroutine(FlyCoinsSequence(amount, count, startPos, std::move(action), false));
}

void GameManager::FlyLevelReward(int amount, int count, engine::Vector3 startPos, std::function<void()> action)
{
    engine::kits::Haptics::Pulse(0.5f);
    StartCoroutine(FlyCoinsSequence(amount, count, startPos, std::move(action), true));
}

// The position and the action are taken by value because the sequence outlives the call that
// started it; references to the caller's variables would dangle after the first wait. The money is
// paid after the flight, and the action runs last.
engine::Sequence GameManager::FlyCoinsSequence(int amount, int count, engine::Vector3 startPos,
                                               std::function<void()> action, bool levelReward)
{
    flyCoinsTimer = 0;
    flyCoinsDuration = G::FLY_COINS_DURATION;
    flyCoinsTarget = playUI ? playUI->CollectMoneyPosition() : engine::Vector3(0, 0, 0);

    std::vector<engine::Ref<FlyCoin>> coins;
    // A missing canvas or template costs just the picture: the coin list stays empty, the waits
    // still pass, and the amount is paid as usual.
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    if (!canvas)
        engine::Log::Error("flow", "no \"Canvas\" for the coin flight; paying without coins");
    else if (!flyCoinPrefab)
        engine::Log::Error("flow", "no flyCoinPrefab for the coin flight; paying without coins");
    else
        for (int i = 0; i < count; i++)
        {
            engine::GameObject* copy = engine::GameObject::Instantiate(flyCoinPrefab.Get(), canvas->transform);
            copy->SetActive(true); // the template stays hidden
            FlyCoin* coin = copy->GetComponent<FlyCoin>();
            // A template without the component gets one with its default scatter of 100 px.
            if (!coin) coin = copy->AddComponent<FlyCoin>();
            // With a start x of 500 and a range of 100, coins begin between 400 and 600. The
            // scattered point is kept in the coin, since each frame interpolates from it.
            coin->startPos = startPos + engine::Vector3(engine::Random::Range(-coin->range, coin->range),
                                                        engine::Random::Range(-coin->range, coin->range), 0);
            copy->transform->SetPosition(coin->startPos);
            coins.emplace_back(coin);
        }

    // Positions come from the share of time elapsed and not from steps, so all coins reach the
    // target together however far away they started and however uneven the frames are.
    while (flyCoinsTimer < flyCoinsDuration)
    {
        flyCoinsTimer += engine::Time::deltaTime;
        co_await engine::EndOfFrame();
        for (auto& coin : coins)
            if (coin)
                coin->transform->SetPosition(
                    engine::Lerp(coin->startPos, flyCoinsTarget, flyCoinsTimer / flyCoinsDuration));
    }
    if (playUI) playUI->BlowCoinText();
    co_await engine::Wait(0.1f);
    // The balance changes here, once the coins have arrived, so the number on screen rises at the
    // moment the player expects it.
    if (levelReward)
        PayLevelReward(amount);
    else
        AddMoney(amount);
    for (auto& coin : coins)
    {
        engine::kits::Haptics::Pulse(0.5f);
        if (coin) engine::GameObject::Destroy(coin->gameObject);
    }
    // Leaves a second to see the new balance before the action, which may lead away from this
    // screen.
    co_await engine::Wait(1.0f);
    if (action) action();
}

// --- Customer reactions ---------------------------------------------------------------------------------

void GameManager::PlayReaction(const std::string& state, engine::Ref<engine::GameObject> effect)
{
    // An empty state name means that no animation is available; the effect is still played.
    if (characterAniamtor && !state.empty()) characterAniamtor->Play(state);
    // The effects play on activation: off and on restarts them.
    SetActive(effect, false);
    SetActive(effect, true);
}

void GameManager::CharacterVaryHappyAnimation()
{
    int r = engine::Random::Range(0, 100);
    // Which of the two sounds plays depends on the draw: 51 and above gives the first, 50 and
    // below the second.
    if (AudioManager* audio = Audio()) r > 50 ? audio->WOW_1() : audio->WOW_2();
    // The strongest reaction is the second entry, so the list must have more than one. A shorter
    // list passes an empty name and leaves the animation alone.
    PlayReaction(characterhappy.size() > 1 ? characterhappy[1] : std::string(), veryHappyPS);
}

void GameManager::CharacterHappyAnimation()
{
    int r = engine::Random::Range(0, 100);
    if (AudioManager* audio = Audio()) r > 50 ? audio->OH() : audio->YES();
    // Uses the first entry of the same list, so one name is enough for this reaction.
    PlayReaction(characterhappy.empty() ? std::string() : characterhappy[0], happyPS);
}

void GameManager::CharacterSadAnimation()
{
    if (AudioManager* audio = Audio()) audio->NO();
    // Tested before a random index is drawn from the list's size. The effect is restarted by hand
    // here, because the return skips PlayReaction.
    if (charactersad.empty())
    {
        engine::Log::Error("flow", "charactersad is empty; the customer shows no sad reaction");
        SetActive(angryFx, false);
        SetActive(angryFx, true);
        return;
    }
    PlayReaction(charactersad[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(charactersad.size())))],
                 angryFx);
}

// --- Panels and scenes ----------------------------------------------------------------------------------

void GameManager::ShowSettings()
{
    // The tap sounds before the panel is looked up, so a press is answered even when no settings
    // panel is linked.
    Tap();
    if (settingsUI) settingsUI->Show();
}

void GameManager::ShowResult()
{
    Tap();
    if (resultUI) resultUI->ShowResult();
}

void GameManager::GoToShopScene()
{
    Tap();
    engine::SceneManager::LoadScene(G::Scenes::SHOP_SCENE);
}

} // namespace salon
