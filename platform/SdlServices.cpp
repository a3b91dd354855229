/*
 * Connects SDL to the engine's hooks for opening URLs, system language and controller rumble.
 * Install sets the first two, then looks for a controller already plugged in; HandleEvent follows
 * later arrivals and removals. At most one controller is held, and the rumble handler captures
 * this object, so it is set while a controller is open and cleared before the handle closes.
 */
#include "platform/SdlServices.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/kits/Haptics.h"
#include "platform/LocaleLanguage.h"

#include <algorithm>
#include <cmath>

namespace platform
{

SdlServices::~SdlServices()
{
    // Goes first because the controller's handle needs its subsystem still running.
    CloseController();
    engine::Application::SetOpenURLHandler(nullptr);
    if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlServices::Install()
{
    engine::Application::SetOpenURLHandler(
        [](const std::string& url)
        {
            if (SDL_OpenURL(url.c_str()) != 0)
                engine::Log::Warning("app", "cannot open {}: {}", url, SDL_GetError());
            else
                engine::Log::Info("app", "opened {}", url);
        });
    ApplySystemLanguage();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    {
        engine::Log::Info("haptics", "no game controller support: {}", SDL_GetError());
        return;
    }
    ownsSubsystem = true;
    for (int i = 0; i < SDL_NumJoysticks() && !controller; i++)
        if (SDL_IsGameController(i)) OpenController(i);
}

void SdlServices::HandleEvent(const SDL_Event& event)
{
    // SDL's `which` is a device index for an added controller but an instance id for a removed
    // one.
    if (event.type == SDL_CONTROLLERDEVICEADDED && !controller)
        OpenController(event.cdevice.which);
    else if (event.type == SDL_CONTROLLERDEVICEREMOVED && controller &&
             event.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)))
        CloseController();
}

void SdlServices::OpenController(int deviceIndex)
{
    SDL_GameController* opened = SDL_GameControllerOpen(deviceIndex);
    if (!opened) return;
    // A controller without rumble is let go, which leaves the place free for a later one that has
    // it.
    if (!SDL_GameControllerHasRumble(opened))
    {
        SDL_GameControllerClose(opened);
        return;
    }
    controller = opened;
    engine::Log::Info("haptics", "rumble on {}",
                      SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "a controller");
    engine::kits::Haptics::SetRumbleHandler(
        [this](float intensity, int milliseconds)
        {
            if (!controller) return;
            // Clamping first keeps the result within 16 bits: 0.5 gives 32767.5, rounded to 32768,
            // and 1.5 gives 65535. A negative duration becomes 0 instead of wrapping to a huge
            // unsigned one.
            const auto strength = static_cast<Uint16>(std::lround(std::clamp(intensity, 0.0f, 1.0f) * 0xFFFF));
            SDL_GameControllerRumble(controller, strength, strength, static_cast<Uint32>(std::max(0, milliseconds)));
        });
}

void SdlServices::CloseController()
{
    if (!controller) return;
    engine::kits::Haptics::SetRumbleHandler(nullptr);
    SDL_GameControllerClose(controller);
    controller = nullptr;
}

void ApplySystemLanguage()
{
    std::string language = "English";
    if (SDL_Locale* locales = SDL_GetPreferredLocales())
    {
        if (locales[0].language)
            language = LanguageForLocale(locales[0].language, locales[0].country ? locales[0].country : "");
        SDL_free(locales);
    }
    engine::Application::SetSystemLanguage(language);
    engine::Log::Info("app", "system language {}", language);
}

} // namespace platform
