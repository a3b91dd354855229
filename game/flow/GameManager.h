#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "game/config/LevelData.h"
#include "game/core/SingleInstance.h"
#include "game/flow/GamePhase.h"
#include "game/flow/GameType.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Animator;
class GameObject;
class Mesh;
class MeshFilter;
class Transform;
} // namespace engine

namespace salon
{

class PlayUI;
class Player;
class ResultUI;
class SettingsUI;
class ShareUI;
class UserInput;

// The level controller: sets up the level from the stored "Level", starts play, feeds touch input to the
// pen in the phases that paint, and takes the level through scoring, pouring and nail painting to its end,
// its rewards and the next level. Every level change reloads the play scene, so one GameManager lives for
// exactly one level. The scene creates it first: its Awake loads the player store the others read.
class GameManager : public SingleInstance<GameManager>
{
public:
    // --- Set by the scene ---
    engine::Ref<SettingsUI> settingsUI;            // settings panel
    engine::Ref<PlayUI> playUI;                    // the HUD
    engine::Ref<ResultUI> resultUI;                // retry panel
    engine::Ref<ShareUI> shareUI;                  // unused: the HUD holds its own reference
    engine::Ref<engine::GameObject> flyCoinPrefab; // template of one flying coin (has a FlyCoin)

    // --- Level state ---
    GamePhase gp = GamePhase::Prepare;           // current phase
    GameType gameType = GameType::Normal;        // copied from the level record at set-up
    engine::Vector2 mouseDownPos{0, 0};          // screen px of the last touch start
    engine::Vector2 mouseFromDownToNowPos{0, 0}; // last move position minus mouseDownPos
    engine::Vector2 mouseLastPos{0, 0};          // screen px of the last move
    engine::Vector2 mouseUpPos{0, 0};            // screen px of the last touch end
    std::shared_ptr<UserInput> userInput;        // touch dispatcher, created at start
    LevelData curLevelData;                      // the current level's record
    int curLevel = 1;                            // current level number, from 1

    engine::Ref<Player> player;          // scene: the pen holder; player->pen is the Pen
    engine::Ref<engine::Animator> paper; // scene: page animator of Game2 levels ("Bend")
    float colorRatio = 0;                // colour score 0..100 for the share reward
    int rewardMoney = 0;                 // base reward, drawn at start
    int curDay = 0;                      // day number of curLevel (0: fewer than 2 day entries)
    int dayReward = 0;                   // day reward on offer

    std::vector<engine::Ref<engine::Transform>> characters;       // scene: Game3 customers, all inactive
    engine::Ref<engine::Animator> game3HandAnimator;              // scene: the customer's hand animator; may be empty
    std::vector<std::shared_ptr<engine::Mesh>> nailMashs;         // scene: unused
    std::vector<engine::Ref<engine::MeshFilter>> nailMeshFilters; // scene: customer nails taking the shape
    engine::Ref<engine::GameObject> angryFx;                      // scene: sad reaction effect (plays on activation)
    engine::Ref<engine::GameObject> happyPS;                      // scene: happy reaction effect
    engine::Ref<engine::GameObject> veryHappyPS;                  // scene: very happy reaction effect

    engine::Ref<engine::Transform> character;        // the customer chosen for this level
    engine::Ref<engine::Animator> characterAniamtor; // her animator
    std::shared_ptr<engine::Mesh> nailMesh;          // the selected nail shape's mesh
    bool isShowUnlock = false;                       // the unlock panel was offered in this level
    bool isShowDay = false;                          // the day reward was handled in this level
    std::vector<std::string> characterhappy{"female_idle_on_chair@happy", "female_idle_on_chair@vreyhappy"};
    std::vector<std::string> charactersad{"female_idle_on_chair@angry"};

    // --- Set-up and play ---
    void InitGameData(); // level, type, pots, stage, day, viewpoint, unlock panel
    LevelData CurrentLevelData() const { return curLevelData; }
    void GameStartClick();                  // start button: into Play
    void ControlStart(engine::Vector2 pos); // touch handlers, reached only in Play and DrawNail
    void ControlMove(engine::Vector2 pos);
    void ControlStationary(engine::Vector2 pos); // does what ControlMove does
    void ControlEnd(engine::Vector2 pos);

    // --- Scoring, pouring, nail painting and the end ---
    void ContrastColor();                                   // next-step button: show and score the work
    void ContinueDraw();                                    // return button: back to Play
    void DumpDye();                                         // next button: go on after the score, by game type
    void DrawNail();                                        // pouring's next-step button: into DrawNail
    void DrawNailEnd();                                     // nail's next-step button: judge and end
    void GameEnd(bool isVictory = true, float time = 3.0f); // ends the level once; settlement after `time` s
    void VictoryGame();                                     // settlement panel, victory
    void FailGame();                                        // settlement panel, failure
    void GameOver();                                        // gp = GameOver
    void ResultDraw();                                      // redraw: fresh page (Game2) or restart the level
    void TurnPages();                                       // Game2 page turn
    void ResultButton();                                    // stores "result" = 1: the next load starts in play
    void SkipButton();                                      // rewarded advert "Skip_Reward": full score
    void ShareNoThankNextProcess();                         // next step after a reward: unlock, day reward, next
    void NextLevel();                                       // store the next level and reload
    void AddLevel();                                        // stored "Level" = curLevel + 1, saved
    void ReloadLevel();                                     // reload the play scene
    void AddMoney(int amount);                              // pay, save, refresh the HUD
    // Pays the level's reward and stores the next level in the same save: a stop at any moment after it
    // starts the next level with the reward kept, a stop before it replays this level unpaid.
    void PayLevelReward(int amount);
    void RewardMoney(int money) { AddMoney(money); }
    // Flies `count` coins from startPos (screen px) to the money icon, pays `amount` when they land and
    // calls `action` about a second later.
    void FlyCoins(int amount, int count, engine::Vector3 startPos, std::function<void()> action = {});
    // FlyCoins for the level's reward: the coins pay through PayLevelReward.
    void FlyLevelReward(int amount, int count, engine::Vector3 startPos, std::function<void()> action = {});
    void ShowInterstitialVideo(std::string placement); // interstitial, the cadence permitting
    void CharacterVaryHappyAnimation();                // customer reactions (Game3)
    void CharacterHappyAnimation();
    void CharacterSadAnimation();
    void ShowSettings();            // settings button
    void ShowResult();              // retry panel
    void GoToShopScene();           // loads "ShopScene"
    void PlayerPerformInGameIn() {} // animation events; do nothing
    void PlayerBadPerformInGameEnd() {}

    // Seconds and coins of the running coin flight, for tests and the QA driver.
    float flyCoinsTimer = 0;                 // seconds into the flight
    float flyCoinsDuration = 0.7f;           // G::FLY_COINS_DURATION
    engine::Vector3 flyCoinsTarget{0, 0, 0}; // screen px of the money icon

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool leavingLevel = false; // NextLevel ran; the scene reloads at the end of the frame

    void PenArrived();      // the pen's entry move ended: paid tips again, the hint hand
    void CloseStepPanels(); // hides the share, unlock and day-reward panels before the next step

    engine::Sequence FlyCoinsSequence(int amount, int count, engine::Vector3 startPos, std::function<void()> action,
                                      bool levelReward);
    void PlayReaction(const std::string& state, engine::Ref<engine::GameObject> effect);
    // Level record for curLevel, falling back to the replay loop past the designed levels.
    LevelData PickLevelData(int level) const;
};

} // namespace salon
