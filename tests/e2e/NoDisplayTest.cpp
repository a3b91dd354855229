#include "RunProcess.h"

#include <gtest/gtest.h>
#include <string>

// Without a display the game says so in one line and points to the modes that need none, instead of
// running a window nobody sees.
TEST(NoDisplay, PlainSalonSaysSoAndExits)
{
    ProcessResult run = RunProcess("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(SALON_BINARY) +
                                   " --data-dir \"$(mktemp -d)\"");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output, "salon: no display to open a window on; try salon demo (the bot plays headless) or salon "
                          "--headless\n");
}
