/*
 * Plays the level flow of GameManager headless and checks the state it leaves behind: phase,
 * camera, panels, money and stored level. A test stores its settings, calls LoadPlay to build the
 * scene from them, calls the manager or queues input, then steps frames of 1/60 s until delays and
 * flights have run out. Settings, the money in G::dc, the advertising kit and the GM switches
 * outlive a scene, so the order of storing, loading and resetting matters. Since a reload replaces
 * the GameManager, its pointer has to be fetched again after one.
 */
#include "FlowSceneFixture.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/kits/AnalyticsLog.h"
#include "engine/kits/LocalAdvertisingKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/flow/FlyCoin.h"
#include "game/flow/GM.h"
#include "game/flow/GameSceneManager.h"
#include "game/painting/Pen.h"
#include "game/painting/Player.h"
#include "game/scenes/Layout.h"
#include "game/ui/PlayUI.h"
#include "game/unlock/UnlockManager.h"

#include <limits>

using namespace salon;
using engine::Vector3;

namespace
{
::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-3f)
{
    // The bound is inclusive. On failure both points are printed, which a plain bool would not
    // give.
    if (engine::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Rotations compare as orientations: Euler read-back is not unique.
::testing::AssertionResult SameRotation(engine::Quaternion actual, Vector3 expectedEuler)
{
    // The angle between the two orientations in degrees; under 0.05 counts as equal.
    float angle = engine::Angle(actual, engine::Euler(expectedEuler));
    if (angle < 0.05f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << angle << " degrees away from (" << expectedEuler.x << ", "
                                         << expectedEuler.y << ", " << expectedEuler.z << ")";
}

// True only if the object exists and its whole parent chain is switched on. The search includes
// inactive objects, so a hidden panel is found and reported as hidden.
bool Active(const char* name)
{
    engine::GameObject* object = engine::GameObject::FindIncludingInactive(name);
    return object && object->activeInHierarchy();
}
} // namespace

TEST_F(FlowSceneTest, FirstLaunchShowsLevelOneWaitingInPrepare)
{
    GameManager* gm = LoadPlay();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->curLevel, 1);
    EXPECT_EQ(gm->curDay, 1);
    EXPECT_EQ(gm->gameType, GameType::Normal);
    // The reward lies in a half-open range: money[0] can occur, money[1] cannot.
    EXPECT_GE(gm->rewardMoney, G::dc.gd.userControl.money[0]);
    EXPECT_LT(gm->rewardMoney, G::dc.gd.userControl.money[1]);
    // Two seconds without input: the level must not start by itself, nor the camera drift.
    Step(120);
    EXPECT_EQ(gm->gp, GamePhase::Prepare);
    EXPECT_TRUE(Near(CameraRoot()->position(), layout::PAINT_VIEW_POS));

    // The HUD's start button is bound to the start.
    engine::RectTransform* start = engine::ui::FindActiveElement("startButton");
    ASSERT_NE(start, nullptr);
    engine::Vector2 p = engine::ui::ScreenCenter(*start);
    // Down and up are given a frame each, so the button sees a press and then a release on the
    // same point.
    engine::Input::QueueTouch(1, engine::TouchEvent::Down, p.x, p.y);
    Step();
    engine::Input::QueueTouch(1, engine::TouchEvent::Up, p.x, p.y);
    Step();
    EXPECT_EQ(gm->gp, GamePhase::Play);
}

TEST_F(FlowSceneTest, ReturningFromTheScoreLetsThePlayerAskAgain)
{
    GameManager* gm = LoadPlay();
    gm->GameStartClick();
    Step(30);
    ASSERT_TRUE(gm->player && gm->player->pen);
    // Set by hand in place of a real stroke.
    gm->player->pen->firstDraw = false; // something was painted
    gm->ContrastColor();
    // Time for the move to the score to finish before the button is looked for.
    Step(80);
    EXPECT_FALSE(Active("nextStepButton"));
    gm->ContinueDraw();
    Step();
    EXPECT_TRUE(Active("nextStepButton"));
}

TEST_F(FlowSceneTest, NailPaintingShowsThePenAgainAfterTheScore)
{
    engine::Settings::SetInt(G::LEVEL, 5); // Game1: score, pour, paint the nail
    GameManager* gm = LoadPlay();
    gm->GameStartClick();
    Step(30);
    gm->ContrastColor();
    Step(70);
    engine::Transform* pen = gm->player->pen->transform;
    ASSERT_GT(pen->childCount(), 0);
    // The pen's first child is the part that is switched off and on, while the pen object itself
    // stays in use; its position is read further down.
    EXPECT_FALSE(pen->GetChild(0)->gameObject->activeSelf()) << "the score hides the pen";
    gm->DumpDye();
    EXPECT_EQ(gm->gp, GamePhase::Dump);
    // Shown by hand in place of pouring, so that its disappearance after DrawNail can be checked.
    gm->playUI->SetDumpDyeNextStepButton(true); // the pouring is done
    gm->DrawNail();
    EXPECT_EQ(gm->gp, GamePhase::DrawNail);
    EXPECT_FALSE(Active("dumpDyeNextStepButton")) << "\"Paint nail\" goes once pressed";
    EXPECT_TRUE(pen->GetChild(0)->gameObject->activeSelf());
    EXPECT_TRUE(Near(pen->position(), layout::PEN_DRAW_NAIL_POS));
    // The pen is at its nail position at once, but the camera needs these 70 frames to fly there.
    Step(70);
    EXPECT_TRUE(Near(CameraRoot()->position(), layout::NAIL_VIEW_POS));
}

// With the shipped days [0, 5, 11, ..., 64, 72] and 72 levels: past 72 the loop replays positions 63..67.
TEST_F(FlowSceneTest, SetUpPicksLevelDayTypeAndViewpoint)
{
    // stored is what the settings hold; level is the number the player sees, and id names the
    // level data in use. They part past 72: stored 73 stays level 73 but replays position 64,
    // counted from 0, whose id is 65. The root and euler fields matter only for rows below 72.
    struct Case
    {
        int stored;
        int level, id, day;
        GameType type;
        Vector3 root, euler;
    };
    const Case cases[] = {
        {1, 1, 1, 1, GameType::Normal, layout::PAINT_VIEW_POS, layout::PAINT_VIEW_ROT},
        {2, 2, 2, 1, GameType::Game3, layout::GAME3_OVERVIEW_POS, layout::GAME3_OVERVIEW_ROT},
        {4, 4, 4, 1, GameType::Game2, layout::GAME2_VIEW_POS, layout::GAME2_VIEW_ROT},
        {5, 5, 5, 1, GameType::Game1, layout::PAINT_VIEW_POS, layout::PAINT_VIEW_ROT},
        {6, 6, 6, 2, GameType::Game3, layout::GAME3_OVERVIEW_POS, layout::GAME3_OVERVIEW_ROT},
        {7, 7, 7, 2, GameType::Game4, layout::POUR_VIEW_POS, layout::POUR_VIEW_ROT},
        {72, 72, 72, 10, GameType::Game3, Vector3(0), Vector3(0)},
        {73, 73, 65, 11, GameType::Normal, Vector3(0), Vector3(0)},                     // k = 1 -> position 64
        {75, 75, 67, 11, GameType::Normal, Vector3(0), Vector3(0)},                     // k = 3 -> position 66
        {144, 144, 64, 11, GameType::Normal, Vector3(0), Vector3(0)},                   // k = 0 -> position 63
        {0, 1, 1, 1, GameType::Normal, layout::PAINT_VIEW_POS, layout::PAINT_VIEW_ROT}, // bad store: level 1
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("stored level " + std::to_string(c.stored));
        // The scene is loaded anew for each row, as the manager takes its level from the settings
        // while it is set up.
        engine::Settings::SetInt(G::LEVEL, c.stored);
        GameManager* gm = LoadPlay();
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(gm->curLevel, c.level);
        EXPECT_EQ(gm->curLevelData.id, c.id);
        EXPECT_EQ(gm->curDay, c.day);
        EXPECT_EQ(gm->gp, GamePhase::Prepare);
        if (c.stored > 72) continue; // the replayed type is whatever that level is
        EXPECT_EQ(gm->gameType, c.type);
        // Row 72 has its type checked but holds only placeholder zeros for the viewpoint, so it
        // stops here.
        if (c.stored == 72) continue;
        EXPECT_TRUE(Near(CameraRoot()->position(), c.root));
        EXPECT_TRUE(SameRotation(CameraRoot()->rotation(), c.euler));
    }
}

TEST_F(FlowSceneTest, EachStageModelShowsOnlyInItsGameType)
{
    struct Case
    {
        int level;
        bool paper, page, customer;
    };
    // One level of each game type: 1 is Normal, 2 Game3, 4 Game2, 5 Game1 and 7 Game4. Normal,
    // Game1 and Game4 share the paper.
    for (Case c : {Case{1, true, false, false}, Case{2, false, false, true}, Case{4, false, true, false},
                   Case{5, true, false, false}, Case{7, true, false, false}})
    {
        engine::Settings::SetInt(G::LEVEL, c.level);
        LoadPlay();
        EXPECT_EQ(Active("StagePaper"), c.paper) << "level " << c.level;
        EXPECT_EQ(Active("StagePage"), c.page) << "level " << c.level;
        EXPECT_EQ(Active("StageCustomer"), c.customer) << "level " << c.level;
    }
}

TEST_F(FlowSceneTest, Game3ChoosesACustomerAndFliesInAfterTheStart)
{
    engine::Settings::SetInt(G::LEVEL, 2);
    GameManager* gm = LoadPlay();
    ASSERT_EQ(gm->gameType, GameType::Game3);
    ASSERT_TRUE(gm->character);
    EXPECT_TRUE(gm->character->gameObject->activeSelf());
    // Exactly one of the customers may be active; a second one left on would stand in the same
    // scene.
    int shown = 0;
    for (auto& c : gm->characters)
        shown += c->gameObject->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(gm->characterAniamtor);
    EXPECT_FALSE(Active("finger3_draw"));

    gm->GameStartClick();
    EXPECT_EQ(gm->gp, GamePhase::Play);
    EXPECT_TRUE(Active("rablecloth"));
    EXPECT_TRUE(gm->characterAniamtor->IsInState("female_Reach out"));
    // 17 frames are about 0.283 s, just short of the 0.3 s delay. The tolerance is tightened to
    // 0.00001 so that even the first small step of the flight would show.
    Step(17);
    EXPECT_TRUE(Near(CameraRoot()->position(), layout::GAME3_OVERVIEW_POS, 1e-5f)) << "moved before 0.3 s";
    // With the 17 frames before, this makes 90 frames or 1.5 s: the delay of 0.3 s plus the flight
    // of 1.2 s. The position is then compared exactly, since the flight must end on its target.
    Step(72 + 1); // 1.2 s of flight, landing in its last frame
    EXPECT_EQ(CameraRoot()->position(), layout::GAME3_PAINT_VIEW_POS);
    Step(2); // the turn runs a frame longer on each end
    EXPECT_TRUE(SameRotation(CameraRoot()->rotation(), layout::GAME3_PAINT_VIEW_ROT));

    // The hand rises after 1 s, then the presentation puts it in front of the camera.
    Step(60);
    EXPECT_TRUE(Active("finger3_draw"));
    EXPECT_TRUE(
        Near(engine::GameObject::Find("finger3_draw")->transform->position(), layout::FINGER3_DRAW_PRESENT_POS));
}

TEST_F(FlowSceneTest, StoredResultStartsStraightInPlay)
{
    // phase is the one expected right after the load, root the camera position once any move is
    // over.
    struct Case
    {
        int level;
        GamePhase phase;
        Vector3 root;
    };
    for (Case c :
         {Case{1, GamePhase::Play, layout::GAME3_PAINT_VIEW_POS},
          Case{2, GamePhase::Play, layout::GAME3_PAINT_VIEW_POS},
          Case{4, GamePhase::Play, layout::GAME3_PAINT_VIEW_POS}, Case{7, GamePhase::Dump, layout::POUR_VIEW_POS}})
    {
        SCOPED_TRACE("level " + std::to_string(c.level));
        engine::Settings::SetInt(G::LEVEL, c.level);
        // A stored 1 makes the load skip Prepare. It has to be written again for every row because
        // the load uses it up.
        engine::Settings::SetInt("result", 1);
        GameManager* gm = LoadPlay();
        EXPECT_EQ(gm->gp, c.phase);
        // Back at 0, so the next ordinary load waits in Prepare again.
        EXPECT_EQ(engine::Settings::GetInt("result", -1), 0);
        Step(120); // no entry flight in Game3; the pouring view's move of Game4 completes
        EXPECT_TRUE(Near(CameraRoot()->position(), c.root));
        if (c.level == 2)
        {
            // With no entry flight to bring it in, the cloth must already have its full size.
            EXPECT_EQ(engine::GameObject::FindIncludingInactive("rablecloth")->transform->localScale,
                      Vector3(layout::RABLECLOTH_SHOWN_SCALE));
        }
    }
}

TEST_F(FlowSceneTest, TouchesReachTheLevelOnlyInThePaintingPhases)
{
    GameManager* gm = LoadPlay();
    // Steps after the press and again after the release, so the manager can record each position
    // in its own frame.
    auto touch = [](float x, float y)
    {
        engine::Input::QueueTouch(3, engine::TouchEvent::Down, x, y);
        Step();
        engine::Input::QueueTouch(3, engine::TouchEvent::Up, x, y);
        Step();
    };
    struct Case
    {
        GamePhase phase;
        bool heard;
    };
    // Each phase touches a new x, so a position kept from an earlier phase cannot pass for a new
    // one. Play records 620; Contrast touches 630, and the stored 620 shows that it heard nothing.
    float x = 600;
    for (Case c : {Case{GamePhase::Prepare, false}, Case{GamePhase::Play, true}, Case{GamePhase::Contrast, false},
                   Case{GamePhase::Dump, false}, Case{GamePhase::DrawNail, true}, Case{GamePhase::GameOver, false}})
    {
        // Sets the phase directly, without the camera moves and panels that a real change brings.
        gm->gp = c.phase;
        x += 10;
        touch(x, 500);
        EXPECT_EQ(gm->mouseDownPos == engine::Vector2(x, 500), c.heard) << "phase " << static_cast<int>(c.phase);
        EXPECT_EQ(gm->mouseUpPos == engine::Vector2(x, 500), c.heard) << "phase " << static_cast<int>(c.phase);
    }
}

TEST_F(FlowSceneTest, NextLevelStoresTheLevelReportsItAndReloads)
{
    GameManager* gm = LoadPlay();
    // The id is kept rather than the pointer, because the reload destroys this manager and its
    // address could be used again.
    const uint64_t first = gm->GetInstanceID();
    engine::kits::AnalyticsLog::Clear();
    gm->NextLevel();
    gm->NextLevel(); // a double press before the reload changes nothing
    EXPECT_EQ(engine::Settings::GetInt(G::LEVEL, 0), 2);
    std::vector<engine::Json> events = engine::kits::AnalyticsLog::Events("level");
    // Checked with an assertion because the next lines index the first event. A count of two would
    // mean that the second press was reported too.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "level_complete");
    EXPECT_EQ(events[0]["level"], 1);
    Step(); // the reload happens at the end of the frame
    GameManager* next = GameManager::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->GetInstanceID(), first);
    // Gives the new manager a frame before its level and phase are read.
    Step();
    EXPECT_EQ(next->curLevel, 2);
    EXPECT_EQ(next->gp, GamePhase::Prepare);
}

TEST_F(FlowSceneTest, ShareNoThankNextProcessTakesUnlockThenDayRewardThenTheNextLevel)
{
    // Level 5 closes day 1 (reward 100) with unlocks still ahead: one step per call.
    engine::Settings::SetInt(G::LEVEL, 5);
    GameManager* gm = LoadPlay();
    ASSERT_FALSE(UnlockManager::IsAllUnlock(5));
    // The first call marks the unlock panel as shown, the second the day reward, and only the
    // third stores level 6. The flags on the manager remember which steps are done.
    gm->ShareNoThankNextProcess();
    EXPECT_TRUE(gm->isShowUnlock);
    EXPECT_FALSE(gm->isShowDay);
    gm->ShareNoThankNextProcess();
    EXPECT_TRUE(gm->isShowDay);
    EXPECT_EQ(gm->dayReward, 100);
    EXPECT_EQ(engine::Settings::GetInt(G::LEVEL, 0), 5);
    gm->ShareNoThankNextProcess();
    EXPECT_EQ(engine::Settings::GetInt(G::LEVEL, 0), 6);
    Step(); // let the requested reload happen

    // Level 3 is no day end: the unlock panel, then on.
    engine::Settings::SetInt(G::LEVEL, 3);
    gm = LoadPlay();
    // With no day reward in between, the first call takes the unlock step and the second already
    // stores level 4.
    gm->ShareNoThankNextProcess();
    gm->ShareNoThankNextProcess();
    EXPECT_EQ(gm->dayReward, 0);
    EXPECT_EQ(engine::Settings::GetInt(G::LEVEL, 0), 4);
    Step();

    // Everything unlocked by the last level: straight to its day reward.
    engine::Settings::SetInt(G::LEVEL, 72);
    gm = LoadPlay();
    ASSERT_TRUE(UnlockManager::IsAllUnlock(72));
    // With nothing left to unlock, the first call skips that step and sets the day reward of 600
    // directly.
    gm->ShareNoThankNextProcess();
    EXPECT_FALSE(gm->isShowUnlock);
    EXPECT_EQ(gm->dayReward, 600);
}

TEST_F(FlowSceneTest, SkipPaysTheFullScoreOnlyForADeliveredAdvert)
{
    // The kit is shared by the whole process, so it is reset before use and again at the end, lest
    // a scripted outcome or the instant mode reach another test.
    auto& kit = engine::kits::LocalAdvertisingKit::Get();
    kit.Reset();
    kit.instant = true;
    GameManager* gm = LoadPlay();
    gm->GameStartClick();
    // A score other than 100, so that an unchanged level can be told from a skipped one.
    gm->colorRatio = 40;

    // Scripted before the button is pressed, since the outcome applies to the next advert asked
    // for.
    kit.ScriptNext(engine::kits::AdOutcome::Fail);
    gm->SkipButton();
    Step(10);
    EXPECT_FLOAT_EQ(gm->colorRatio, 40) << "a failed advert leaves the level where it is";

    kit.ScriptNext(engine::kits::AdOutcome::Reward);
    gm->SkipButton();
    Step(10);
    EXPECT_FLOAT_EQ(gm->colorRatio, 100);
    kit.Reset();
}

TEST_F(FlowSceneTest, AddMoneySavesAndSaturates)
{
    GameManager* gm = LoadPlay();
    gm->AddMoney(250);
    EXPECT_EQ(G::dc.GetMoney(), 250);
    // Looks for the amount in the saved text, so the money must be stored by AddMoney itself and
    // not only held in memory.
    EXPECT_NE(engine::Settings::GetString(G::DATA_CENTER, "").find("250"), std::string::npos);
    // 250 plus the largest int would overflow, so the sum has to stop at the largest int instead
    // of wrapping to a negative amount.
    gm->AddMoney(std::numeric_limits<int>::max());
    EXPECT_EQ(G::dc.GetMoney(), std::numeric_limits<int>::max());
}

TEST_F(FlowSceneTest, CoinFlightPaysOnArrivalAndCallsBackASecondLater)
{
    GameManager* gm = LoadPlay();
    if (!engine::GameObject::Find("Canvas"))
    {
        // Until the HUD's canvas is in the scene, fly over a bare one.
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        engine::GameObject* coin = engine::GameObject::Create("flyCoinPrefab", canvas->transform);
        coin->AddComponent<FlyCoin>();
        // Kept switched off: it serves as the pattern for the flying coins and is not one of them.
        coin->SetActive(false);
        gm->flyCoinPrefab = coin;
    }
    int called = 0;
    float calledAt = -1;
    const float start = engine::Time::time;
    gm->FlyCoins(120, 22, Vector3(540, 300, 0),
                 [&]
                 {
                     called++;
                     calledAt = engine::Time::time;
                 });
    // All 22 coins exist as soon as FlyCoins returns, before a frame has run.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<FlyCoin>().size(), 22u + 0u);
    // Stays at -1 until the money is first seen, so the time of payment is recorded once.
    float paidAt = -1;
    // Ends at the callback, or after 150 frames (2.5 s) if it never comes; the expected time is
    // 1.8 s.
    for (int frame = 0; frame < 150 && called == 0; frame++)
    {
        Step();
        if (paidAt < 0 && G::dc.GetMoney() == 120) paidAt = engine::Time::time;
    }
    // The payment is due after 0.8 s, give or take one and a half frames (0.025 s), since it can
    // only be noticed at a frame's end.
    EXPECT_NEAR(paidAt - start, 0.8f, 1.5f / 60.0f);
    EXPECT_EQ(called, 1);
    EXPECT_NEAR(calledAt - paidAt, 1.0f, 1.5f / 60.0f);
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<FlyCoin>().empty()) << "coins are gone once paid";
}

TEST_F(FlowSceneTest, CustomerReactsToTheScore)
{
    // The rows sit on both sides of each limit. Both limits are exclusive: 99.5 is very happy but
    // 99.0 only happy, and 60.5 is happy but 60.0 angry.
    struct Case
    {
        float score;
        const char* effect;
        const char* state;
    };
    for (Case c :
         {Case{99.5f, "veryHappyPS", "female_idle_on_chair@vreyhappy"},
          Case{99.0f, "happyPS", "female_idle_on_chair@happy"}, Case{60.5f, "happyPS", "female_idle_on_chair@happy"},
          Case{60.0f, "angryFx", "female_idle_on_chair@angry"}})
    {
        SCOPED_TRACE(c.score);
        engine::Settings::SetInt(G::LEVEL, 2);
        GameManager* gm = LoadPlay();
        gm->GameStartClick();
        // Set after the start and before DumpDye, which picks the reaction from it.
        gm->colorRatio = c.score;
        gm->DumpDye();
        // Goes through all three effects, so the right one must be on and the other two off.
        for (const char* fx : {"veryHappyPS", "happyPS", "angryFx"})
            EXPECT_EQ(Active(fx), std::string(fx) == c.effect) << fx;
        EXPECT_TRUE(gm->characterAniamtor->IsInState(c.state));
        EXPECT_FALSE(gm->characterAniamtor->GetBool("Idle"));
        EXPECT_FLOAT_EQ(gm->characterAniamtor->speed, 0.5f);
    }
}

TEST_F(FlowSceneTest, GameEndRunsOnce)
{
    engine::Settings::SetInt(G::LEVEL, 5);
    GameManager* gm = LoadPlay();
    // Puts the level in its last painting phase without playing it.
    gm->gp = GamePhase::DrawNail;
    gm->GameEnd(true, 2.5f);
    // Had this call been accepted, its 0.1 s would be over within the second stepped next and
    // failPanel would be open.
    gm->GameEnd(false, 0.1f); // ignored: the level has ended
    StepSeconds(1.0f);
    EXPECT_FALSE(Active("failPanel")) << "the second end opened its own settlement";
    EXPECT_FALSE(Active("victoryPanel")) << "the victory waits its 2.5 s";
    // Three seconds in total, past the 2.5 s that the victory waits.
    StepSeconds(2.0f);
    EXPECT_TRUE(Active("victoryPanel"));
    EXPECT_FALSE(Active("failPanel"));
    // The store began without money, so whatever is there now came from the victory.
    const int paid = G::dc.GetMoney();
    EXPECT_GT(paid, 0) << "the victory pays its base reward as it opens";
    StepSeconds(3.0f);
    EXPECT_EQ(G::dc.GetMoney(), paid) << "and only once";
}

TEST_F(FlowSceneTest, DebugPanelReadsItsSwitchesAndReloadsOnAPress)
{
    // The switches are static and survive a load. All start false, so a true showTip afterwards
    // must come from reading the settings.
    GM::showHand = GM::showNail = GM::showTip = false;
    // Must be on before the load, because the panel is built with the scene.
    GM::debugTools = true;
    engine::Settings::SetInt(G::LEVEL, 3);
    LoadPlay();
    Step();
    EXPECT_FALSE(GM::showHand);
    EXPECT_FALSE(GM::showNail);
    EXPECT_TRUE(GM::showTip) << "absent, the tips switch counts as on";
    GM* panel = engine::GameObject::FindObjectOfType<GM>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->aimLevel, 3);
    EXPECT_EQ(panel->levelText->text, "Level:3");
    // Four presses from level 3 give 2, then 1, and the last two leave it at 1, the lowest level
    // that can be aimed at.
    for (int i = 0; i < 4; i++)
        panel->LossLevel();
    EXPECT_EQ(panel->aimLevel, 1);

    panel->HideTipUI();
    // The switch counted as on while absent, so the first press stores 0.
    EXPECT_EQ(engine::Settings::GetInt(GM::GM_HIDE_TIP, -1), 0);
    // Leaves time for the reload and the new scene's first frames. The old panel pointer must not
    // be used after this.
    Step(3);
    EXPECT_FALSE(GM::showTip);
    EXPECT_EQ(GameManager::Instance()->curLevel, 3) << "a switch reloads the same level";

    // Puts the static switches back for the tests that follow.
    GM::showHand = GM::showNail = GM::showTip = false;
    GM::debugTools = false;
}

// The shipped game has no debug panel and no coin key, yet the stored display switches still apply; with the
// developer tools the panel's buttons all lie inside its box and the M key pays.
TEST_F(FlowSceneTest, DebugToolsExistOnlyForDevelopersAndTheSwitchesApplyEitherWay)
{
    engine::Settings::SetInt(GM::GM_HIDE_TIP, 0);
    engine::Settings::SetInt(GM::HAND, 1);
    // The order matters: the pass with tools on comes last and leaves its scene loaded for the
    // panel checks after the loop.
    for (bool tools : {false, true})
    {
        SCOPED_TRACE(tools ? "with --debug" : "shipped");
        GM::debugTools = tools;
        // Both switches start opposite to what is stored, so each must be changed by the load to
        // pass.
        GM::showHand = false;
        GM::showTip = true;
        // Takes away the whole balance, so that money seen later in this pass can only come from
        // the M key.
        G::dc.AddMoney(-G::dc.GetMoney());
        LoadPlay();
        EXPECT_TRUE(GM::showHand);
        EXPECT_FALSE(GM::showTip) << "the stored tips switch is read without the panel";
        // The search includes inactive objects, so without the tools the button must be absent,
        // not merely hidden.
        EXPECT_EQ(engine::GameObject::FindIncludingInactive("showPanelButton") != nullptr, tools);
        EXPECT_EQ(engine::GameObject::FindIncludingInactive("addMoney") != nullptr, tools);

        engine::Input::QueueKey(engine::Key::M, true);
        Step();
        engine::Input::QueueKey(engine::Key::M, false);
        // Longer than the 0.8 s a coin flight takes to pay.
        StepSeconds(1.5f);
        EXPECT_EQ(G::dc.GetMoney() > 0, tools) << "the M key's coin flight";
    }

    GM* gm = engine::GameObject::FindObjectOfType<GM>();
    ASSERT_TRUE(gm && gm->showPanelButton);
    gm->ShowPanel();
    // One frame for the opened panel before its rectangles are measured.
    Step();
    engine::GameObject* box = engine::GameObject::Find("box");
    ASSERT_NE(box, nullptr);
    const engine::Rect inside = engine::ui::ScreenRect(*box->GetComponent<engine::RectTransform>());
    for (auto* button : {gm->addlevel.Get(), gm->lossLevel.Get(), gm->determineLevel.Get(), gm->handButton.Get(),
                         gm->nailButton.Get(), gm->addMoney.Get(), gm->hideTipUI.Get()})
    {
        ASSERT_NE(button, nullptr);
        const engine::Rect r = engine::ui::ScreenRect(*button->GetComponent<engine::RectTransform>());
        // All four edges are compared in screen space, and a button may touch the border of the
        // box.
        EXPECT_TRUE(r.x >= inside.x && r.x + r.width <= inside.x + inside.width && r.y >= inside.y &&
                    r.y + r.height <= inside.y + inside.height)
            << button->gameObject->name << " reaches out of the panel";
    }
    GM::debugTools = false;
    GM::showHand = GM::showNail = GM::showTip = false;
}

TEST_F(FlowSceneTest, BootSceneMarksTheLaunchAndOpensThePlayScene)
{
    engine::SceneManager::LoadSceneNow(scenes::BOOT_SCENE);
    // One frame for the boot scene to ask for the play scene and one more for the change to be
    // complete.
    Step(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), G::Scenes::PLAY_SCENE);
    const std::string first = engine::Settings::GetString(G::FIRST_LOGIN_TIME, "");
    EXPECT_FALSE(first.empty());
    EXPECT_FALSE(engine::Settings::GetString(G::LOGIN_TIME, "").empty());

    // Boots a second time on the same store, as a later launch would, to show that the first login
    // time is not overwritten.
    engine::SceneManager::LoadSceneNow(scenes::BOOT_SCENE);
    Step(2);
    EXPECT_EQ(engine::Settings::GetString(G::FIRST_LOGIN_TIME, ""), first) << "the first launch is kept";
}
