#include "app/App.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace salon
{

int RunApp(int, char**)
{
    engine::Log::Info("app", "Colour Salon");
    for (int i = 0; i < 10; i++)
        engine::Engine::Frame(1.0 / 60.0);
    return 0;
}

} // namespace salon
