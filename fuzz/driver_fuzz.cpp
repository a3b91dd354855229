// The QA driver's command parser on any line, against the running game (headless, no renderer). Each
// input may run a few frames at most; the bot, a scene reload and pictures are left out (they take
// seconds, not a parse), but their lines are still parsed and checked.
#include "app/Driver.h"
#include "app/ValidateMode.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/kits/LocalAdvertisingKit.h"
#include "game/scenes/Scenes.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
constexpr int FRAMES_PER_INPUT = 8;

std::unique_ptr<salon::Driver> driver;
int framesThisInput = 0;

bool LeftOut(const std::string& line)
{
    std::optional<engine::Json> command = engine::ParseJson(line);
    if (!command || !command->is_object()) return false;
    auto cmd = command->find("cmd");
    if (cmd == command->end() || !cmd->is_string()) return false;
    const std::string name = cmd->get<std::string>();
    return name == "autoplay" || name == "reload" || name == "quit";
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "salon-fuzz-driver-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    engine::Log::SetEcho(false);
    engine::Application::SetDataPath(pattern);
    engine::Application::isHeadless = true;
    engine::Screen::SetSize(540, 960);
    static engine::NullAudioDevice audio;
    audio.Open(engine::Mixer::Main());
    engine::Input::Install();
    engine::kits::LocalAdvertisingKit::Get().instant = true;
    salon::scenes::RegisterScenes();
    if (!salon::LoadStartDocument("")) std::abort();
    engine::SceneManager::LoadSceneNow(salon::scenes::BOOT_SCENE);
    for (int i = 0; i < 10; i++)
        engine::Engine::Frame(1.0 / 60.0);
    // libFuzzer ends a finished run with exit(0), which would tear the live scene down after parts of the
    // engine it calls into are gone; the game itself shuts its scene down before main returns. Crashes end
    // through _Exit with their own status and never come here.
    std::atexit([] { std::_Exit(0); });

    salon::DriveHost host;
    host.afterFrame = [] { framesThisInput++; };
    host.interrupted = [] { return framesThisInput >= FRAMES_PER_INPUT; };
    driver = std::make_unique<salon::Driver>(host);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string line(reinterpret_cast<const char*>(data), size);
    framesThisInput = 0;
    if (!LeftOut(line)) (void)driver->HandleLine(line);
    engine::Log::Clear();
    return 0;
}
