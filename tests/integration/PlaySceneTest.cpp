#include "FlowSceneFixture.h"

#include "engine/Math.h"
#include "game/scenes/Layout.h"

using namespace salon;
using engine::Vector3;

namespace
{
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

TEST_F(FlowSceneTest, FirstLaunchShowsLevelOneWaitingInPrepare)
{
    GameManager* gm = LoadPlay();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->curLevel, 1);
    EXPECT_EQ(gm->curDay, 1);
    EXPECT_EQ(gm->gameType, GameType::Normal);
    Step(30);
    EXPECT_EQ(gm->gp, GamePhase::Prepare);

    gm->GameStartClick();
    EXPECT_EQ(gm->gp, GamePhase::Play);
}
