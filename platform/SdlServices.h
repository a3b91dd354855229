#pragma once

#include <SDL2/SDL.h>

namespace platform
{

// What the desktop offers the engine besides the window: a game controller's rumble for the haptics kit, the
// browser for Application::OpenURL and the system language from the preferred locales. Install plugs them in,
// the destructor unplugs them.
class SdlServices
{
public:
    SdlServices() = default;
    ~SdlServices();
    SdlServices(const SdlServices&) = delete;
    SdlServices& operator=(const SdlServices&) = delete;

    void Install();
    // Controllers coming and going.
    void HandleEvent(const SDL_Event& event);

private:
    void OpenController(int deviceIndex);
    void CloseController();

    SDL_GameController* controller = nullptr; // the one that rumbles
    bool ownsSubsystem = false;
};

// The interface language from SDL's preferred locales ("English" when there are none).
void ApplySystemLanguage();

} // namespace platform
