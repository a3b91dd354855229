/*
 * Checks that retry on the result panel replaces the play scene, seen by the reference to the old
 * HUD going empty, while stored level 7 is kept.
 */
#include "game/ui/ResultUI.h"

#include "HudFixture.h"
#include "engine/Settings.h"

using namespace salon;

namespace
{
using ResultUITest = HudTest;

TEST_F(ResultUITest, RetryReloadsTheLevelOnce)
{
    engine::Settings::SetInt(G::LEVEL, 7);
    gm->ShowResult();
    EXPECT_TRUE(Shown("resultUI"));
    engine::Ref<PlayUI> before(hud);
    EXPECT_TRUE(Press("retryButton"));
    Step();
    EXPECT_FALSE(before) << "the scene was reloaded";
    EXPECT_EQ(StoredLevel(), 7);
    EXPECT_FALSE(Shown("resultUI")) << "a fresh scene starts with the panel hidden";
}

} // namespace
