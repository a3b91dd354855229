// The game in a browser page: the saved data is read from the browser's store, then the page's loop runs a
// frame at each animation frame. The page (platform/web/page/index.html) talks to us through the functions
// exported here: the QA driver's commands.

#include "app/Driver.h"
#include "app/MaterialScene.h"
#include "app/PixelReader.h"
#include "app/SwatchScene.h"
#include "app/TestScene.h"
#include "app/ValidateMode.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runner.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "game/scenes/Scenes.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebSaves.h"

#include <algorithm>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <memory>
#include <string>

namespace
{

constexpr const char* SAVE_FOLDER = "/save";
constexpr double MAX_DT = 0.1;  // a stall (a hidden tab) counts as this much game time, not more
constexpr int BOOT_FRAMES = 10; // frames the boot scene may take to hand over to the play scene

struct WebGame
{
    std::unique_ptr<platform::WebPlatform> platform;
    std::unique_ptr<salon::Driver> driver;
    double lastSeconds = -1;
    int frames = 0;
    bool announced = false; // the page was told that the first frame of play is drawn
    std::string answer;     // the driver's last answer, read by the page before the next command
};

WebGame& Game()
{
    static WebGame game;
    return game;
}

void Frame()
{
    WebGame& g = Game();
    g.platform->PollEvents();
    const double now = emscripten_get_now() / 1000.0;
    double dt = g.lastSeconds < 0 ? 1.0 / 60.0 : now - g.lastSeconds;
    g.lastSeconds = now;
    dt = std::clamp(dt, 0.0, MAX_DT);
    const bool booted = engine::SceneManager::ActiveSceneName() != "Boot";
    g.platform->SetDrawing(true);
    engine::Engine::Frame(dt);
    g.platform->SetDrawing(false); // until the next of the page's frames: the driver's steps draw nothing
    g.frames++;
    // A page has no quit: the game saved what it had, and plays on.
    if (engine::Application::IsQuitRequested()) engine::Application::CancelQuit();
    if (!g.announced && (booted || g.frames >= BOOT_FRAMES))
    {
        g.announced = true;
        EM_ASM({
            if (Module.salonStarted) Module.salonStarted();
        });
    }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*)
{
    WebGame& g = Game();
    if (g.platform) g.platform->SetHidden(event->hidden);
    // The page may be closed while hidden: what changed goes to the browser's store now.
    if (event->hidden && !engine::Settings::Save()) engine::Log::Warning("settings", "not saved on hiding the page");
    if (event->hidden) platform::WebSaves::Flush();
    return EM_FALSE;
}

void Fail(const char* why)
{
    engine::Log::Error("app", "{}", why);
    EM_ASM(
        {
            if (Module.salonFailed) Module.salonFailed(UTF8ToString($0));
        },
        why);
}

void Start(int kept)
{
    engine::RunOptions run;
    run.dataDir = SAVE_FOLDER;
    engine::ApplyRunOptions(run);
    engine::Log::Info("app", "saved data {}", kept ? "in the browser's store" : "kept only as long as the page");
    engine::Settings::Load(); // what the store put in the folder
    engine::Settings::SetSavedHandler(platform::WebSaves::Flush);
    engine::Settings::InstallAutosave();
    salon::RegisterTestScene();
    salon::RegisterMaterialScene();
    salon::RegisterSwatchScenes();
    salon::scenes::RegisterScenes();

    const bool playable = salon::LoadStartDocument("");
    WebGame& g = Game();
    g.platform = platform::WebPlatform::Create(true);
    if (!g.platform)
    {
        Fail("This browser gives the page no WebGL2.");
        return;
    }
    engine::Input::Install();
    engine::SceneManager::LoadSceneNow(playable ? "Boot" : salon::scenes::DATA_ERROR_SCENE);

    salon::DriveHost host;
    host.screenshot = [](const std::string& file, std::string& error)
    {
        WebGame& game = Game();
        game.platform->RenderNow();
        if (game.platform->SaveScreenshot(file)) return true;
        error = "could not write " + file;
        return false;
    };
    host.pixel = salon::MakePixelReader<platform::WebPlatform>([](std::string&) { return Game().platform.get(); });
    g.driver = std::make_unique<salon::Driver>(std::move(host));

    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_main_loop(Frame, 0, EM_FALSE);
}

} // namespace

extern "C"
{

    // One QA driver command line; the answer line, as `salon --drive` prints it (valid until the next call).
    EMSCRIPTEN_KEEPALIVE const char* salon_drive(const char* line)
    {
        WebGame& g = Game();
        if (!g.driver)
            g.answer = R"({"ok":false,"error":"the game has not started"})";
        else
            g.answer = g.driver->HandleLine(line ? line : "");
        return g.answer.c_str();
    }

} // extern "C"

int main()
{
    platform::WebSaves::Mount(SAVE_FOLDER, Start);
    return 0; // the page's loop keeps the game running
}
