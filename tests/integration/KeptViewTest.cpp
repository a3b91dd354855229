// The renderer keeps the last frame's 3D view and redraws only where it changed. Played through real levels
// and drawn offscreen, every such frame must show exactly what the same frame drawn whole shows.
#include "FlowSceneFixture.h"
#include "app/Autoplay.h"
#include "app/Driver.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "platform/DesktopPlatform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

class KeptViewTest : public FlowSceneTest
{
};

// The first level paints a sheet; the second is a customer's nail with her face in a window of its own.
// Between them: the camera's moves, the judging view, the level-end panels and their confetti.
TEST_F(KeptViewTest, FramesDrawnWhereTheyChangedMatchFramesDrawnWhole)
{
    platform::PlatformOptions options;
    options.offscreen = true;
    options.width = 270; // a quarter of the pixels: the same layout rules, drawn sooner
    options.height = 480;
    options.sound = false;
    options.renderEachFrame = false;
    std::unique_ptr<platform::DesktopPlatform> view = platform::DesktopPlatform::Create(options);
    if (!view) GTEST_SKIP() << "no offscreen OpenGL context";

    engine::SceneManager::LoadSceneNow("Boot");
    for (int i = 0; i < 30 && engine::SceneManager::ActiveSceneName() != salon::G::Scenes::PLAY_SCENE; i++)
        engine::Engine::Frame(1.0 / 60.0);

    int compared = 0, partly = 0, differing = 0;
    std::string first;
    salon::DriveHost host;
    host.afterFrame = [&]
    {
        view->RenderNow(); // every frame: each one is drawn from the picture the last one kept
        if (engine::Time::frameCount % 3 != 0) return;
        const std::vector<uint8_t> kept = view->ReadPixels();
        const int keptDraws = view->drawCalls();
        view->RedrawAll();
        view->RenderNow();
        compared++;
        if (keptDraws < view->drawCalls()) partly++;
        if (kept == view->ReadPixels()) return;
        if (differing++ == 0) first = "frame " + std::to_string(engine::Time::frameCount);
    };
    salon::Driver driver(host);
    salon::AutoplayOptions play;
    play.levels = 2;
    salon::Autoplay bot(driver, play);
    const engine::Json result = bot.Run();

    EXPECT_TRUE(result.value("ok", false)) << result.dump();
    EXPECT_GT(partly, compared / 4) << "many frames change in a small part of the view";
    EXPECT_EQ(differing, 0) << "of " << compared << " frames compared; the first: " << first;
    engine::SceneManager::Shutdown();
}

} // namespace
