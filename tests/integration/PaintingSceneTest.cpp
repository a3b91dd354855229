/*
 * Loads the play scene for a Normal, a Game2 and a Game3 level and checks how the painting pieces
 * are placed and joined: the player's pen, the DyeManager with its pots, and the papers held by
 * GameSceneManager. The level is read from the settings during LoadPlay, so a test that needs
 * another game type stores it first. The page turn is also followed through time, from the bend to
 * the blank page it leaves.
 */
#include "FlowSceneFixture.h"
#include "engine/Math.h"
#include "engine/Settings.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture.h"
#include "game/flow/GameSceneManager.h"
#include "game/painting/Dye.h"
#include "game/painting/DyeManager.h"
#include "game/painting/Paper.h"
#include "game/painting/Pen.h"
#include "game/painting/Player.h"

using namespace salon;
using engine::Color;
using engine::Vector3;

namespace
{

constexpr int FIRST_GAME2_LEVEL = 4; // the shipped levels 1..4 are Normal, Game3, Normal, Game2
constexpr int FIRST_GAME3_LEVEL = 2;

bool Near(Vector3 a, Vector3 b)
{
    return engine::Distance(a, b) < 1e-4f;
}

} // namespace

TEST_F(FlowSceneTest, PaintingPiecesAreWiredIntoThePlayScene)
{
    GameManager* gm = LoadPlay();
    ASSERT_TRUE(gm->player);
    ASSERT_TRUE(gm->player->pen);
    Pen* pen = gm->player->pen.Get();
    EXPECT_TRUE(pen->penParent);
    EXPECT_FALSE(pen->stamps.empty());
    EXPECT_GT(pen->nailDrawColorCount, 0);
    DyeManager* pots = DyeManager::Instance();
    // With no pots the loop below would pass without checking anything.
    ASSERT_FALSE(pots->dyes.empty());
    EXPECT_TRUE(pots->nailMesh) << "the reference nail takes the design's mesh";
    for (const auto& dye : pots->dyes)
        EXPECT_EQ(dye->transform->parent(), pots->transform);
    auto* stage = GameSceneManager::Instance();
    ASSERT_TRUE(stage->contrastPaper);
    EXPECT_NE(stage->contrastPaper->GetComponent<Paper>(), nullptr);
}

TEST_F(FlowSceneTest, Game2PotsStandBelowThePageAndTheTurnedPageComesBackBlank)
{
    engine::Settings::SetInt(G::LEVEL, FIRST_GAME2_LEVEL);
    GameManager* gm = LoadPlay();
    ASSERT_EQ(gm->gameType, GameType::Game2);
    DyeManager* pots = DyeManager::Instance();
    EXPECT_TRUE(Near(pots->transform->position(), Vector3(0, 0.1f, -0.49f)));
    for (const auto& dye : pots->dyes)
        EXPECT_TRUE(Near(dye->GetComponent<engine::BoxCollider>()->size, Vector3(0.111f, 0.25f, 0.109f)));

    auto* stage = GameSceneManager::Instance();
    Paper* page = stage->contrastPaper2->GetComponent<Paper>();
    ASSERT_NE(page, nullptr);
    Pen* pen = gm->player->pen.Get();
    // A red pixel on the page and a colour in the pen's list give the turn something to clear;
    // without them the later checks would prove nothing.
    page->curTextrue->SetPixel(10, 10, Color::red());
    page->curTextrue->Apply();
    pen->drawColorList = {Color::red()};

    gm->TurnPages();
    ASSERT_TRUE(gm->paper);
    // Read before any frame runs, so the bend must begin within TurnPages itself.
    EXPECT_EQ(gm->paper->GetCurrentStateName(), "Bend");
    // 72 frames, by which time the turn is over and the animator is back in Idle.
    StepSeconds(1.2f);
    EXPECT_EQ(page->curTextrue->GetPixel(10, 10), Color::white());
    EXPECT_TRUE(pen->drawColorList.empty());
    // The wiped page ends up 0.0005 above the second one.
    EXPECT_TRUE(Near(stage->contrastPaper2->transform->position(), Vector3(0, 0.001f, 0)));
    EXPECT_TRUE(Near(stage->contrastPaper2_2->transform->position(), Vector3(0, 0.0005f, 0)));
    EXPECT_EQ(gm->paper->GetCurrentStateName(), "Idle");
}

TEST_F(FlowSceneTest, Game3PotsMoveToTheCustomersTable)
{
    engine::Settings::SetInt(G::LEVEL, FIRST_GAME3_LEVEL);
    GameManager* gm = LoadPlay();
    ASSERT_EQ(gm->gameType, GameType::Game3);
    DyeManager* pots = DyeManager::Instance();
    EXPECT_TRUE(Near(pots->transform->position(), Vector3(0, 0, -0.3f)));
    // Measured as the angle between two orientations, because different Euler triples can describe
    // the same rotation.
    EXPECT_LT(engine::Angle(pots->transform->rotation(), engine::Euler(15, 0, 0)), 0.05f);
}
